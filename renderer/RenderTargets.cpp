/*
 * Keeps one framebuffer with colour and depth storage for each engine texture that is drawn into.
 * Get creates or rebuilds the storage when the size differs and carries out pending clears, while
 * Find just looks up what Get has made. The map owns the GL objects, so this object must be
 * destroyed while its GL context is still current.
 */
#include "renderer/RenderTargets.h"

#include "engine/render/Texture.h"

RenderTargets::~RenderTargets() {
    for (auto& [texture, target] : _targets) {
        Release(target);
    }
}

void RenderTargets::Release(Target& target) {
    // GL ignores the name 0, so an entry that was never filled can be released too.
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.depth);
    glDeleteTextures(1, &target.texture);
    target = Target{};
}

const RenderTargets::Target* RenderTargets::Find(const Texture& texture) const {
    auto found = _targets.find(&texture);
    return found != _targets.end() ? &found->second : nullptr;
}

const RenderTargets::Target* RenderTargets::Get(const Texture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        return nullptr;
    }
    // Creates an empty entry on first use. Map entries do not move, so returned pointers survive
    // later insertions.
    Target& target = _targets[&texture];
    if (target.framebuffer != 0 && target.width == texture.width() && target.height == texture.height()) {
        // Requests are compared by count, so several made between two calls lead to one clear.
        if (target.clearRequests != texture.clearRequests()) {
            target.clearRequests = texture.clearRequests();
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            // A scissor left on would confine the clear to its rectangle.
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        return &target;
    }
    if (target.framebuffer != 0) {
        Release(target);
    }
    target.width = texture.width();
    target.height = texture.height();
    // The clear at the end of the build also satisfies the requests made so far.
    target.clearRequests = texture.clearRequests();
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // There is a single mip level, and the default minifying filter would need the full chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    // A new target starts clear (transparent), as the engine's render textures do.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Both paths that clear leave the default framebuffer bound, so callers must bind the target
    // themselves afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return &target;
}
