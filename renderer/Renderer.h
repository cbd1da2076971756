#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/TextLayout.h"

#include "renderer/Atlas.h"
#include "renderer/Batch.h"
#include "renderer/RenderTargets.h"
#include "renderer/Shader.h"
#include "renderer/UiDrawer.h"

class Camera;
class Canvas;
class Engine;
class GameObject;
class MeshRenderer;
class Outline;
class SkinnedMeshRenderer;
class SpriteRenderer;

// An area of the window's framebuffer in pixels, from its lower left corner.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the last frame cost: draw calls (one per batch segment), triangles and what was drawn.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int meshes = 0;
    int sprites = 0;
    int canvases = 0;
};

// Draws what an engine's components describe: every enabled camera (by depth, those with a target
// texture first) with the meshes, sprites and canvases of the layers it sees, then the overlay
// canvases on top. Meshes are lit by one soft directional light and an ambient term; an enabled
// Outline draws a coloured shell around the meshes of its object and below; sprites and UI are
// textured quads from one atlas.
//
// Batches: per camera, one draw for every opaque mesh, one for every outline shell, one for every
// sprite and one per canvas, split only where a canvas shows a render texture or clips a scroll
// view. Buffers keep their capacity, so a loaded level allocates nothing per frame.
//
// Needs a current GL context (ES 3.0 or desktop 3.3 core) for its whole life; knows nothing of the
// window that made it. Images are read from the engine's content folder.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empty when the shaders built; else why not (the renderer then draws nothing).
    const std::string& error() const { return _error; }

    // Draws one frame of the engine into `viewport` of a framebuffer of the given size (the area
    // outside the viewport is cleared to black: the letterbox).
    void Render(Engine& engine, Viewport viewport, int framebufferWidth, int framebufferHeight);
    const RenderStats& stats() const { return _stats; }

    // Draws at `scale` times the framebuffer's size (clamped to 0.25..1) and stretches the picture
    // over it, so a device bound by shading pixels (software GL; a phone at its full pixel ratio)
    // shades scale^2 as many. 1, the default, draws straight into the framebuffer. The front end
    // picks it: the window keeps 1, the browser caps the pixels it draws.
    void SetRenderScale(float scale);
    float renderScale() const { return _renderScale; }

    // The pixels of `viewport` of the frame just drawn, RGBA, rows from the top.
    static void ReadPixels(Viewport viewport, std::vector<unsigned char>& rgba);

private:
    struct MeshItem {
        const MeshRenderer* mesh;
        const SkinnedMeshRenderer* skinned;
        const Outline* outline;
        int layer;
        float depth;  // distance along the camera's view, filled per camera
    };
    struct SpriteItem {
        const SpriteRenderer* sprite;
        int layer;
        float depth;  // distance along the camera's view, filled per camera
    };

    void Collect(Engine& engine);
    void CollectObject(const GameObject& object, const Outline* outline);
    void DrawCamera(const Camera& camera, Viewport screen);
    void ClearTarget(const Camera& camera, Viewport area);
    void AppendMeshes(const Camera& camera);
    void AppendSprites(const Camera& camera, const glm::mat4& viewProjection);
    void DrawLit(const glm::mat4& viewProjection, glm::vec3 cameraForward);
    void DrawTextured(const glm::mat4& viewProjection, bool depthTest);
    void DrawSky();

    std::string _error;
    std::unique_ptr<Shader> _lit;
    std::unique_ptr<Shader> _textured;
    std::unique_ptr<Atlas> _atlas;
    std::unique_ptr<Batch<LitVertex>> _litBatch;
    std::unique_ptr<Batch<LitVertex>> _outlineBatch;
    std::unique_ptr<Batch<TexturedVertex>> _texturedBatch;
    RenderTargets _targets;
    TextLayout _layout;
    RenderStats _stats;
    std::unique_ptr<UiDrawer> _ui;
    const Engine* _uiEngine = nullptr;  // the engine _ui reads fonts from

    std::vector<MeshItem> _meshes;
    std::vector<SpriteItem> _sprites;
    std::vector<Canvas*> _canvases;
    std::vector<const Camera*> _cameras;
    std::vector<glm::vec3> _morphed;  // blend-shape positions of one mesh, reused
    // The scaled frame (render scale below 1): drawn into, then stretched onto framebuffer 0.
    struct ScaledFrame {
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
    };
    void PrepareScaledFrame(int width, int height);
    void ReleaseScaledFrame();
    float _renderScale = 1.0f;
    ScaledFrame _scaled;
    unsigned _screenFramebuffer = 0;  // what "the screen" is this frame: 0 or the scaled frame
    bool _skyPending = false;         // the camera being drawn clears to the sky
    bool _litTranslucent = false;     // a lit mesh of this camera is not opaque
};
