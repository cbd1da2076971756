/*
 * Tracks the created flag, the clear state and the active target of render textures without
 * touching a GPU. The active target is one pointer in the current engine's RenderTextures store,
 * which also owns the textures made by New. Release and Destroy both reset that pointer when it
 * names their texture.
 */
#include "engine/services/RenderTexture.h"

#include <algorithm>

#include "engine/core/Engine.h"

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture("RenderTexture", width, height), _depthBits(depthBits), _format(format) {}

bool RenderTexture::Create() {
    _created = true;
    return true;
}

void RenderTexture::Release() {
    _created = false;
    if (RenderTextures::Current().active == this) {
        RenderTextures::Current().active = nullptr;
    }
}

RenderTexture* RenderTexture::active() {
    return RenderTextures::Current().active;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    // Creates the target on first use, and again if it was released since.
    if (texture != nullptr && !texture->_created) {
        texture->Create();
    }
    RenderTextures::Current().active = texture;
}

void RenderTexture::ClearActive(bool clearDepth, bool clearColor, glm::vec4 color, float /*depth*/) {
    RenderTexture* target = active();
    if (target == nullptr) {
        return;  // the screen: nothing to keep headless
    }
    if (clearColor) {
        target->_clearedColor = color;
        target->Clear();
    }
    if (clearDepth) {
        // Nothing resets this flag, so it tells that depth was cleared at some time, not by the
        // latest call.
        target->_depthCleared = true;
    }
}

RenderTextures& RenderTextures::Current() {
    return Engine::Current()->Module<RenderTextures>();
}

RenderTexture& RenderTextures::New(int width, int height, int depthBits, RenderTextureFormat format) {
    _textures.push_back(std::make_unique<RenderTexture>(width, height, depthBits, format));
    // The reference survives later growth of the vector: the unique_ptrs move, the textures do
    // not.
    return *_textures.back();
}

void RenderTextures::Destroy(RenderTexture& texture) {
    // Must come before the erase, which frees the texture and would leave active dangling.
    if (active == &texture) {
        active = nullptr;
    }
    std::erase_if(_textures,
                  [&](const std::unique_ptr<RenderTexture>& owned) { return owned.get() == &texture; });
}
