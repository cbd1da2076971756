#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

class Engine;

enum class RenderTextureFormat : std::uint8_t { ARGB32, RGBA8_UNorm, Depth, RGBAHalf };

// A texture the GPU renders into. The engine keeps the description and the state that the game
// sees (created, released, what it was last cleared to); a front end with a GPU makes the real
// target from it. Render textures are owned by the engine's RenderTextures store and live until
// the engine goes (or Destroy), so variables may hold them by pointer or handle. A render texture is
// a Texture, so a raw image can show it.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format);

    // Resizing takes effect the next time the texture is created.
    void SetWidth(int width) { SetSize(width, height()); }
    void SetHeight(int height) { SetSize(width(), height); }
    int depth() const { return _depthBits; }
    RenderTextureFormat format() const { return _format; }

    // Makes the GPU target (done on first use if not called). Returns true.
    bool Create();
    // Frees the GPU target; the object stays and can be created again.
    void Release();
    bool IsCreated() const { return _created; }

    // The render target draws go to: a texture or, when null, the screen. Per engine.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    // Clears the active target (as the GPU would): colour and/or depth. A colour clear also asks the
    // front end to clear its pixels (Texture::Clear).
    static void ClearActive(bool clearDepth, bool clearColor, glm::vec4 color, float depth = 1.0f);
    glm::vec4 clearedColor() const { return _clearedColor; }
    bool depthCleared() const { return _depthCleared; }

private:
    int _depthBits;
    RenderTextureFormat _format;
    bool _created = false;
    glm::vec4 _clearedColor{0.0f};
    bool _depthCleared = false;
};

// The render textures of one engine.
class RenderTextures : public EngineModule {
public:
    explicit RenderTextures(Engine&) {}

    static RenderTextures& Current();
    RenderTexture& New(int width, int height, int depthBits, RenderTextureFormat format);
    // Releases and removes a texture; pointers to it dangle afterwards (handles read none).
    void Destroy(RenderTexture& texture);
    std::size_t count() const { return _textures.size(); }

    RenderTexture* active = nullptr;

private:
    std::vector<std::unique_ptr<RenderTexture>> _textures;
};
