#pragma once

#include <cstdint>
#include <map>

#include "renderer/Gl.h"

class Texture;

// The GPU side of the engine's textures that cameras draw into and raw images show: a colour
// texture with a depth buffer and a framebuffer per engine texture, made on first use and remade
// when the texture's size changes. Keyed by the texture's address: engine textures are assets that
// live for the whole run.
class RenderTargets {
public:
    struct Target {
        GLuint texture = 0;
        GLuint depth = 0;
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
        std::uint32_t clearRequests = 0;  // the texture's clear requests already honoured
    };

    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The target of a texture (made or resized now, and cleared when the texture asked for it since
    // the last call); null for a texture without a size.
    const Target* Get(const Texture& texture);
    // The target if it was made already (a raw image shows nothing of a texture never drawn into).
    const Target* Find(const Texture& texture) const;

private:
    static void Release(Target& target);
    std::map<const Texture*, Target> _targets;
};
