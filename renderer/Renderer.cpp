/*
 * Renders a frame of the engine's scenes with OpenGL. Render gathers the active meshes, sprites,
 * canvases and cameras into lists, then lets each camera clear its area and draw meshes, sky,
 * sprites and its canvases in that order, and finally lays overlay canvases over the result.
 * Geometry is transformed on the CPU into a few shared batches, which are cleared and refilled for
 * each camera and canvas, so one must be drawn before the next is appended. The drawing methods
 * also share GL state: each sets what it needs and puts back the blending, culling and depth
 * writes that later steps count on.
 */
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/BlendShapeMesh.h"
#include "engine/animation/Outline.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"

#include "renderer/PrimitiveMeshes.h"
#include "renderer/Quads.h"
#include "renderer/RenderMath.h"
#include "renderer/UiDrawer.h"

namespace {

// Positions and normals arrive in world space, because AppendMeshes applies each object's matrix
// on the CPU. That is what lets meshes with different transforms share one draw call with a single
// matrix uniform.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vNormal = aNormal;
    vColor = aColor;
}
)";

// One soft key light from above and behind the usual camera, a sky-and-ground ambient and a
// little rim, for a toy-like look; unlit draws (outline shells) show their colour as it is.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uViewDirection;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float hemisphere = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.50, 0.45, 0.52), vec3(0.78, 0.80, 0.88), hemisphere);
    float rim = pow(1.0 - max(dot(n, -uViewDirection), 0.0), 3.0) * 0.18;
    vec3 lit = vColor.rgb * (ambient * 0.72 + vec3(1.0, 0.96, 0.90) * diffuse * 0.48) + vec3(rim);
    fragColor = vec4(mix(lit, vColor.rgb, uUnlit), vColor.a);
}
)";

// The space of aPosition depends on the caller: world space for sprites, clip space for the sky,
// which passes an identity matrix. The uniform must match whatever space the batch was filled in.
const char* kTexturedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The vertex colour multiplies the texel, so it tints pictures and scales their alpha. The sky
// gives all its corners the same texture coordinate, which leaves the vertex colours as the only
// thing that varies.
const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The direction in which the light travels, down and towards +z, not the direction to the light;
// the shader negates it before the dot product with the normal. It must stay of unit length for
// the diffuse term to stay within 0..1.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(0.35f, -0.85f, 0.45f));
// World units an outline's width of 1 pushes its shell out by.
constexpr float kOutlineUnitsPerWidth = 0.012f;
// Colours of the sky a Skybox camera clears to, top and bottom.
constexpr Color kSkyTop{0.55f, 0.78f, 0.96f, 1.0f};
constexpr Color kSkyBottom{1.0f, 0.91f, 0.80f, 1.0f};

// A stable sort that allocates nothing (std::stable_sort takes a buffer from the heap); the lists it
// sorts (cameras, canvases, sprites) are short and mostly in order already.
template <class T, class Less>
void SortInPlace(std::vector<T>& items, Less less) {
    // An insertion sort: each item moves left while it is strictly less than its neighbour, so
    // equal items never swap. With 0, 2, 1 the 1 passes the 2 and stops at the 0. A nearly sorted
    // list costs about one comparison per item, a reversed one grows quadratically.
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

// The range is tested first because shifting a 32-bit mask by a negative count or by 32 and more
// is undefined. Layer 3 is seen when the mask has bit 8 (1 << 3) set; a layer outside 0..31 is
// seen by no camera.
bool Sees(const Camera& camera, int layer) {
    return layer >= 0 && layer < 32 && ((camera.cullingMask() >> layer) & 1u) != 0;
}

// The camera's rect holds fractions of the given area. For an 800 x 600 area at (0, 0), a rect of
// (0.5, 0, 0.5, 1) gives x 400 and a size of 400 x 600. Sizes are kept at 1 or more because
// DrawCamera divides width by height for the aspect ratio.
Viewport CameraArea(const Camera& camera, int x, int y, int width, int height) {
    const glm::vec4 r = camera.rect();
    Viewport area;
    area.x = x + static_cast<int>(r.x * static_cast<float>(width));
    area.y = y + static_cast<int>(r.y * static_cast<float>(height));
    area.width = std::max(1, static_cast<int>(r.z * static_cast<float>(width)));
    area.height = std::max(1, static_cast<int>(r.w * static_cast<float>(height)));
    return area;
}

// glm stores matrices column by column, as GL expects, so no transpose is asked for.
void SetUniformMatrix(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

}  // namespace

// Needs a current GL context, since shaders are built here. A failed build does not throw: it
// leaves a message in _error and the object stays usable as far as its other methods go.
Renderer::Renderer()
    : _lit(std::make_unique<Shader>(kLitVertex, kLitFragment)),
      _textured(std::make_unique<Shader>(kTexturedVertex, kTexturedFragment)),
      _atlas(std::make_unique<Atlas>()),
      _litBatch(std::make_unique<Batch<LitVertex>>()),
      _outlineBatch(std::make_unique<Batch<LitVertex>>()),
      _texturedBatch(std::make_unique<Batch<TexturedVertex>>()) {
    // Only the first failure is kept, the mesh shader's before the picture shader's. Once _error
    // is set, Render returns before it collects or draws.
    if (!_lit->error().empty()) {
        _error = "Renderer: the mesh shader does not build: " + _lit->error();
    } else if (!_textured->error().empty()) {
        _error = "Renderer: the picture shader does not build: " + _textured->error();
    }
}

// The scaled frame holds bare GL names that nothing else deletes, so the context must still be
// current here.
Renderer::~Renderer() {
    ReleaseScaledFrame();
}

// std::clamp would pass a NaN through, so a value that is not finite becomes 1 before clamping.
// The new scale takes effect at the next Render, which makes or drops the smaller framebuffer.
void Renderer::SetRenderScale(float scale) {
    _renderScale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

// Called every scaled frame, but it allocates only when the size differs from the last one.
// Renderbuffers suffice because the result is only blitted, never sampled. It leaves framebuffer 0
// bound after a rebuild, so the caller has to bind the one it wants.
void Renderer::PrepareScaledFrame(int width, int height) {
    if (_scaled.framebuffer != 0 && _scaled.width == width && _scaled.height == height) {
        return;
    }
    ReleaseScaledFrame();
    _scaled.width = width;
    _scaled.height = height;
    glGenFramebuffers(1, &_scaled.framebuffer);
    glGenRenderbuffers(1, &_scaled.color);
    glGenRenderbuffers(1, &_scaled.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _scaled.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _scaled.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _scaled.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _scaled.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _scaled.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// With nothing allocated this only resets the record. The reset to zero names is what makes the
// next PrepareScaledFrame build anew instead of matching the old size.
void Renderer::ReleaseScaledFrame() {
    if (_scaled.framebuffer != 0) {
        glDeleteFramebuffers(1, &_scaled.framebuffer);
        glDeleteRenderbuffers(1, &_scaled.color);
        glDeleteRenderbuffers(1, &_scaled.depth);
    }
    _scaled = ScaledFrame{};
}

// Walks an object's tree, passing down the nearest enabled outline, so an outline on a parent also
// applies to its children's meshes until one of them has its own. Components are read twice: the
// first pass settles the outline and looks for a canvas, so the order of components on an object
// does not matter to its meshes. An inactive object cuts off its whole subtree.
void Renderer::CollectObject(const GameObject& object, const Outline* outline) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        const Component* c = component.get();
        if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
            // The canvas draws its whole tree.
            _canvases.push_back(const_cast<Canvas*>(canvas));
            return;
        }
        if (const auto* own = dynamic_cast<const Outline*>(c)) {
            outline = own;
        }
    }
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        const Component* c = component.get();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            // Exactly one of the two mesh pointers in an item is set, and AppendMeshes picks its
            // path by which one it is. The depth is a placeholder, since it differs per camera and
            // is computed there.
            _meshes.push_back({mesh, nullptr, outline, object.layer(), 0.0f});
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(c)) {
            if (skinned->mesh() != nullptr) {
                _meshes.push_back({nullptr, skinned, outline, object.layer(), 0.0f});
            }
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            if (sprite->sprite() != nullptr) {
                _sprites.push_back({sprite, object.layer(), 0.0f});
            }
        }
    }
    for (const auto& child : object.children()) {
        CollectObject(*child, outline);
    }
}

// Rebuilds the lists from nothing each frame, since they hold raw pointers to components that may
// be gone by the next one. Clearing keeps the vectors' capacity.
void Renderer::Collect(Engine& engine) {
    _meshes.clear();
    _sprites.clear();
    _canvases.clear();
    _cameras.clear();
    for (const auto& scene : engine.scenes()) {
        if (!scene->isActivated()) {
            continue;
        }
        for (const auto& root : scene->rootObjects()) {
            CollectObject(*root, nullptr);
        }
    }
    if (auto* cameras = engine.FindModule<CameraSystem>()) {
        for (const Handle<Camera>& handle : cameras->cameras()) {
            const Camera* camera = handle.Get();
            if (camera != nullptr && camera->isActiveAndEnabled()) {
                _cameras.push_back(camera);
            }
        }
    }
    // Cameras that draw into textures first (what they draw may be shown on the screen), then by depth.
    SortInPlace(_cameras, [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture() != nullptr;
        const bool bTexture = b->targetTexture() != nullptr;
        if (aTexture != bTexture) {
            return aTexture;
        }
        return a->depth() < b->depth();
    });
    // Lower sorting orders are drawn first and so end up beneath higher ones. Canvases of equal
    // order keep the order in which they were collected.
    SortInPlace(_canvases,
                [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

// The viewport is the part of the framebuffer that cameras and overlay canvases fill, in
// framebuffer pixels. The statistics are reset before the error check, so a renderer that failed
// to build reports zeros.
void Renderer::Render(Engine& engine, Viewport viewport, int framebufferWidth, int framebufferHeight) {
    _stats = RenderStats{};
    if (!_error.empty()) {
        return;
    }
    Canvas::ForceUpdateCanvases();
    Collect(engine);

    // Below scale 1 the frame is drawn into a smaller framebuffer of the same shape and stretched
    // onto the real one at the end; every area below is then in that framebuffer's pixels.
    const int fullWidth = framebufferWidth;
    const int fullHeight = framebufferHeight;
    _screenFramebuffer = 0;
    if (_renderScale < 1.0f) {
        // Rounds to the nearest pixel but never to zero, which would make an empty framebuffer: at
        // scale 0.5, 1280 becomes 640; at 0.25, 1 becomes 1. The viewport's offsets are rounded
        // without this minimum, because 0 is a valid position.
        const auto scaled = [&](int pixels) {
            return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * _renderScale)));
        };
        framebufferWidth = scaled(fullWidth);
        framebufferHeight = scaled(fullHeight);
        viewport = {static_cast<int>(std::lround(static_cast<float>(viewport.x) * _renderScale)),
                    static_cast<int>(std::lround(static_cast<float>(viewport.y) * _renderScale)),
                    scaled(viewport.width), scaled(viewport.height)};
        PrepareScaledFrame(framebufferWidth, framebufferHeight);
        _screenFramebuffer = _scaled.framebuffer;
    } else if (_scaled.framebuffer != 0) {
        ReleaseScaledFrame();
    }

    // The whole framebuffer is cleared to black, not just the viewport, so any margin around the
    // viewport holds no old pixels. The scissor test has to be off, because it would limit
    // glClear.
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5. This matters for camera textures,
    // whose alpha can be used when they are shown later.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // One drawer per engine, kept: its buffers then allocate nothing from frame to frame.
    if (_ui == nullptr || _uiEngine != &engine ||
        _ui->contentRoot() != engine.Module<Resources>().contentRoot()) {
        // DrawCamera and AppendSprites use _ui without a null check, so it must exist before the
        // camera loop below.
        _ui = std::make_unique<UiDrawer>(*_atlas, _targets, _layout, engine.Module<Fonts>(),
                                         engine.Module<Resources>().contentRoot());
        _uiEngine = &engine;
    }
    UiDrawer& ui = *_ui;
    for (const Camera* camera : _cameras) {
        DrawCamera(*camera, viewport);
    }

    // Overlay canvases: world coordinates are the engine's screen pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    // Each camera sets its own viewport, possibly for a texture of another size, so the screen's
    // is set again. The projection uses the engine's screen size instead: with a screen 1080 wide
    // and a viewport 540 wide, x = 540 lands in the middle, 270 pixels in.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    const glm::mat4 pixels =
        PixelProjection(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (const Canvas* canvas : _canvases) {
        // World-space canvases, and those tied to a camera, are handled in DrawCamera.
        if (canvas->renderMode() == RenderMode::WorldSpace || !canvas->IsScreenOverlay()) {
            continue;
        }
        _texturedBatch->Clear();
        ui.Append(*canvas, pixels, viewport, *_texturedBatch);
        DrawTextured(pixels, false);
        ++_stats.canvases;
    }

    if (_screenFramebuffer != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _screenFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only colour is copied: linear filtering is not allowed for depth in a blit, and nothing
        // after this needs the depth.
        glBlitFramebuffer(0, 0, framebufferWidth, framebufferHeight, 0, 0, fullWidth, fullHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// glClear ignores the viewport but obeys the scissor, which therefore keeps one camera's clear
// from wiping the areas of others. It also obeys the depth mask, hence the mask is switched on
// first. Depth keeps the colours already there, so the camera draws over earlier ones; Nothing
// keeps the depth as well.
void Renderer::ClearTarget(const Camera& camera, Viewport area) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            // The sky is drawn after the opaque meshes, only where none of them is (see DrawSky).
            glClear(GL_DEPTH_BUFFER_BIT);
            // DrawCamera reads this after the meshes are drawn, and DrawSky resets it, so the flag
            // never carries over to the next camera.
            _skyPending = true;
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// The sky lies on the far plane and is depth tested against what the opaque meshes left, so it
// shades only the pixels that show it (a level's ground covers much of the screen); it is opaque,
// so it is drawn without blending.
void Renderer::DrawSky() {
    _skyPending = false;
    _texturedBatch->Clear();
    _texturedBatch->Use(_atlas->texture(), {0, 0, -1, -1});
    std::uint8_t top[4];
    std::uint8_t bottom[4];
    PackColor(kSkyTop, top);
    PackColor(kSkyBottom, bottom);
    const glm::vec2 uv = _atlas->White().uvMin;
    // These are clip-space corners, drawn with an identity matrix, so the quad covers the camera's
    // area whatever its view; z = 1 is the far plane. The first two corners are the bottom ones,
    // and interpolation between the two colours makes the gradient.
    const glm::vec3 corners[4] = {{-1, -1, 1.0f}, {1, -1, 1.0f}, {1, 1, 1.0f}, {-1, 1, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        TexturedVertex v{corners[i], uv, {}};
        std::copy(i < 2 ? bottom : top, (i < 2 ? bottom : top) + 4, v.color);
        _texturedBatch->vertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        _texturedBatch->indices.push_back(i);
    }
    glDisable(GL_BLEND);
    // Set here as well as in DrawLit, which returns early when a camera has no meshes and would
    // then leave the function unset.
    glDepthFunc(GL_LEQUAL);  // the far plane itself passes against the cleared depth
    DrawTextured(glm::mat4(1.0f), true);
    glEnable(GL_BLEND);
}

// The order of steps matters: meshes write depth, the sky fills what they left open, and only then
// come sprites and canvases, which blend with what is behind them. A camera whose texture has no
// target draws nothing and is not counted.
void Renderer::DrawCamera(const Camera& camera, Viewport screen) {
    Viewport area;
    if (Texture* texture = camera.targetTexture()) {
        const RenderTargets::Target* target = _targets.Get(*texture);
        if (target == nullptr) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        // A texture's area starts at (0, 0) and uses the texture's own size, so neither the screen
        // viewport nor the render scale affects it.
        area = CameraArea(camera, 0, 0, target->width, target->height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
        area = CameraArea(camera, screen.x, screen.y, screen.width, screen.height);
    }
    ++_stats.cameras;
    glViewport(area.x, area.y, area.width, area.height);
    ClearTarget(camera, area);
    const glm::mat4 viewProjection =
        ViewProjection(camera, static_cast<float>(area.width) / static_cast<float>(area.height));

    AppendMeshes(camera);
    DrawLit(viewProjection, camera.transform().forward());
    if (_skyPending) {
        DrawSky();
    }

    _texturedBatch->Clear();
    AppendSprites(camera, viewProjection);
    DrawTextured(viewProjection, true);

    for (const Canvas* canvas : _canvases) {
        const bool world =
            canvas->renderMode() == RenderMode::WorldSpace && Sees(camera, canvas->gameObject().layer());
        const bool onCamera =
            canvas->renderMode() == RenderMode::ScreenSpaceCamera && canvas->worldCamera() == &camera;
        if (!world && !onCamera) {
            continue;
        }
        _texturedBatch->Clear();
        _ui->Append(*canvas, viewProjection, area, *_texturedBatch);
        // World canvases are depth tested, so nearer meshes hide them; a canvas bound to this
        // camera is drawn over everything so far. The layer mask is applied only to the former.
        DrawTextured(viewProjection, world);
        ++_stats.canvases;
    }
}

void Renderer::AppendMeshes(const Camera& camera) {
    _litBatch->Clear();
    _outlineBatch->Clear();
    // Each batch needs a segment before its indices can be drawn; texture 0 and a negative width
    // mean no texture and no clipping.
    _litBatch->Use(0, {0, 0, -1, -1});
    _outlineBatch->Use(0, {0, 0, -1, -1});
    _litTranslucent = false;
    // Front to back, so that the depth test stops the pixels hidden behind nearer meshes before
    // they are shaded.
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    for (MeshItem& item : _meshes) {
        const Component& component = item.mesh != nullptr ? static_cast<const Component&>(*item.mesh)
                                                          : static_cast<const Component&>(*item.skinned);
        // The distance along the viewing direction from the camera to the object's origin, not to
        // its nearest surface. With the eye at z = -10 looking along +z, an object at z = 5 gets
        // 15.
        item.depth = glm::dot(component.transform().position() - eye, forward);
    }
    // Collected in hierarchy order, not by depth, so not the insertion sort (std::sort allocates
    // nothing either).
    std::sort(_meshes.begin(), _meshes.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
    for (const MeshItem& item : _meshes) {
        if (!Sees(camera, item.layer)) {
            continue;
        }
        const Component& component = item.mesh != nullptr ? static_cast<const Component&>(*item.mesh)
                                                          : static_cast<const Component&>(*item.skinned);
        const glm::mat4 toWorld = WorldMatrix(component.transform());
        // Normals need the inverse transpose to stay perpendicular under uneven scale. Scaled by
        // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), which is still at right angles to
        // the stretched edge (2, -1, 0).
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toWorld));
        const std::vector<glm::vec3>* positions = nullptr;
        const std::vector<glm::vec3>* normals = nullptr;
        const std::vector<std::uint32_t>* indices = nullptr;
        Color color;
        if (item.mesh != nullptr) {
            const MeshData& data = PrimitiveMesh(item.mesh->mesh());
            positions = &data.positions;
            normals = &data.normals;
            indices = &data.indices;
            color = item.mesh->color();
        } else {
            const BlendShapeMesh& mesh = *item.skinned->mesh();
            // _morphed is one scratch buffer shared by all skinned meshes and overwritten by the
            // next one, so the vertices must be copied into the batches within this iteration.
            mesh.Evaluate(*item.skinned, _morphed);
            positions = &_morphed;
            normals = &mesh.normals();
            indices = &mesh.triangles();
            color = item.skinned->color();
        }
        // The loop below reads a normal for every position by the same index, so a mesh whose
        // counts differ is skipped, before it is counted.
        if (positions->size() != normals->size()) {
            continue;
        }
        ++_stats.meshes;
        // One translucent mesh or outline sets this for the camera's whole lit draw, because all
        // meshes share one batch and thus one blending state.
        _litTranslucent = _litTranslucent || color.a < 1.0f ||
                          (item.outline != nullptr && item.outline->outlineColor.a < 1.0f);
        std::uint8_t rgba[4];
        PackColor(color, rgba);
        // Copies the current mesh into a batch, once as it is and once more as an enlarged shell
        // when it has an outline. The push follows the unit normal in world space, so an outline
        // is equally thick whatever the object's scale: a width of 2 pushes it out by 0.024 units.
        const auto emit = [&](Batch<LitVertex>& batch, float push, const std::uint8_t* paint) {
            // Read before any vertex is added, since it turns the mesh's own indices into batch
            // indices: with 24 vertices already there, triangle 0, 1, 2 becomes 24, 25, 26.
            const std::uint32_t base = batch.base();
            for (std::size_t i = 0; i < positions->size(); ++i) {
                LitVertex v;
                v.normal = glm::normalize(normalMatrix * (*normals)[i]);
                v.position = glm::vec3(toWorld * glm::vec4((*positions)[i], 1.0f)) + v.normal * push;
                std::copy(paint, paint + 4, v.color);
                batch.vertices.push_back(v);
            }
            // Leftover indices that form no whole triangle are dropped: 8 indices give 6, or two
            // triangles.
            const std::size_t n = indices->size() - indices->size() % 3;
            for (std::size_t t = 0; t < n; t += 3) {
                std::uint32_t a = (*indices)[t];
                std::uint32_t b = (*indices)[t + 1];
                std::uint32_t c = (*indices)[t + 2];
                // Such an index would read past the positions here, and in the batch it could pick
                // up another mesh's vertices. Only the triangle concerned is left out.
                if (a >= positions->size() || b >= positions->size() || c >= positions->size()) {
                    continue;
                }
                // Content meshes may be wound either way: each triangle is turned to face along its
                // normals (built-in meshes already are).
                if (item.skinned != nullptr &&
                    !FacesAlongNormals((*positions)[a], (*positions)[b], (*positions)[c],
                                       (*normals)[a] + (*normals)[b] + (*normals)[c])) {
                    std::swap(b, c);
                }
                batch.indices.insert(batch.indices.end(), {base + a, base + b, base + c});
            }
        };
        emit(*_litBatch, 0.0f, rgba);
        if (item.outline != nullptr) {
            const glm::vec4 o = item.outline->outlineColor;
            std::uint8_t outline[4];
            PackColor({o.r, o.g, o.b, o.a}, outline);
            emit(*_outlineBatch, item.outline->outlineWidth * kOutlineUnitsPerWidth, outline);
        }
    }
}

void Renderer::DrawLit(const glm::mat4& viewProjection, glm::vec3 cameraForward) {
    if (_litBatch->empty() && _outlineBatch->empty()) {
        return;
    }
    glUseProgram(_lit->program());
    SetUniformMatrix(_lit->Uniform("uViewProjection"), viewProjection);
    glUniform3fv(_lit->Uniform("uLightDirection"), 1, &kLightDirection[0]);
    glUniform3fv(_lit->Uniform("uViewDirection"), 1, &cameraForward[0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Opaque meshes need no blending, which saves a read of every pixel they cover; a translucent
    // one among them keeps it on for the batch.
    if (!_litTranslucent) {
        glDisable(GL_BLEND);
    }
    if (!_outlineBatch->empty()) {
        // The shell shows only where it sticks out behind the mesh: its inside faces.
        glCullFace(GL_FRONT);
        glUniform1f(_lit->Uniform("uUnlit"), 1.0f);
        _stats.drawCalls += _outlineBatch->Draw();
        _stats.triangles += static_cast<int>(_outlineBatch->indices.size() / 3);
    }
    // The meshes follow with their outer faces and lighting. The shells' far sides lie behind
    // them, so the depth test lets the meshes cover all but the rim.
    glCullFace(GL_BACK);
    glUniform1f(_lit->Uniform("uUnlit"), 0.0f);
    _stats.drawCalls += _litBatch->Draw();
    _stats.triangles += static_cast<int>(_litBatch->indices.size() / 3);
    // Sprites and canvases rely on both: a flipped sprite has reversed winding and would vanish
    // with culling on, and pictures need blending for their transparent parts.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void Renderer::AppendSprites(const Camera& camera, const glm::mat4& /*viewProjection*/) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    for (SpriteItem& item : _sprites) {
        item.depth = glm::dot(item.sprite->transform().position() - eye, forward);
    }
    // Sorting order decides first; within one order the farthest comes first, the reverse of the
    // meshes, because blended pictures must be laid over what is behind them.
    SortInPlace(_sprites, [](const SpriteItem& a, const SpriteItem& b) {
        if (a.sprite->sortingOrder() != b.sprite->sortingOrder()) {
            return a.sprite->sortingOrder() < b.sprite->sortingOrder();
        }
        return a.depth > b.depth;
    });
    for (const SpriteItem& item : _sprites) {
        // The test uses the sprite's origin, so a sprite closer than the near plane or behind the
        // camera is dropped whole, never cut.
        if (!Sees(camera, item.layer) || item.depth < camera.nearClipPlane()) {
            continue;
        }
        const SpriteRenderer& renderer = *item.sprite;
        const Sprite& sprite = *renderer.sprite();
        Color color = renderer.color();
        if (sprite.IsFlatColor()) {
            const Color flat = sprite.flatColor();
            color = {color.r * flat.r, color.g * flat.g, color.b * flat.b, color.a * flat.a};
        }
        std::uint8_t rgba[4];
        PackColor(color, rgba);
        const glm::vec2 half = renderer.DrawnSize() * 0.5f;
        // The flip is applied on the local side of the matrix, so the picture mirrors about the
        // sprite's own origin, whatever its rotation. The rectangle spans -half to half, so it
        // stays in place.
        const glm::mat4 toWorld =
            glm::scale(WorldMatrix(renderer.transform()),
                       glm::vec3(renderer.flipX() ? -1.0f : 1.0f, renderer.flipY() ? -1.0f : 1.0f, 1.0f));
        const PictureMode mode = renderer.drawMode() == SpriteDrawMode::Sliced  ? PictureMode::Sliced
                                 : renderer.drawMode() == SpriteDrawMode::Tiled ? PictureMode::Tiled
                                                                                : PictureMode::Simple;
        _texturedBatch->Use(_atlas->texture(), {0, 0, -1, -1});
        // A flat colour has no border or tile to keep, so it goes in without a sprite and is drawn
        // as a plain rectangle in the product of both colours. At 100 pixels per unit, a pixel
        // measures 0.01 units.
        AppendPicture(*_texturedBatch, toWorld, -half, half, _ui->RegionOf(&sprite),
                      sprite.IsFlatColor() ? nullptr : &sprite, mode, 1.0f / sprite.pixelsPerUnit(), rgba);
        ++_stats.sprites;
    }
}

void Renderer::DrawTextured(const glm::mat4& viewProjection, bool depthTest) {
    if (_texturedBatch->empty()) {
        return;
    }
    // Comes after the batch is filled and before it is drawn, so that any picture placed in the
    // atlas while appending can be on the GPU in time.
    _atlas->Upload();
    glUseProgram(_textured->program());
    SetUniformMatrix(_textured->Uniform("uViewProjection"), viewProjection);
    glUniform1i(_textured->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Quads write no depth, because their transparent parts would otherwise hide what is drawn
    // behind them later. Writes are switched on again afterwards, since depth clears depend on the
    // mask too.
    glDepthMask(GL_FALSE);
    _stats.drawCalls += _texturedBatch->Draw();
    _stats.triangles += static_cast<int>(_texturedBatch->indices.size() / 3);
    glDepthMask(GL_TRUE);
}

// Reads the default framebuffer, so it must follow Render, which stretches a scaled frame onto it;
// the viewport is therefore in full-size pixels. The result has four bytes per pixel, top row
// first.
void Renderer::ReadPixels(Viewport viewport, std::vector<unsigned char>& rgba) {
    const auto rowBytes = static_cast<std::size_t>(viewport.width) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(viewport.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // GL's rows run bottom up.
    std::vector<unsigned char> row(rowBytes);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays where it is.
    for (int y = 0; y < viewport.height / 2; ++y) {
        unsigned char* a = &rgba[static_cast<std::size_t>(y) * rowBytes];
        unsigned char* b = &rgba[static_cast<std::size_t>(viewport.height - 1 - y) * rowBytes];
        std::copy(a, a + rowBytes, row.data());
        std::copy(b, b + rowBytes, a);
        std::copy(row.data(), row.data() + rowBytes, b);
    }
    // Blending and clear colours can leave other alpha values in the framebuffer; the image handed
    // out is made fully opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}
