#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "renderer/Atlas.h"
#include "renderer/Batch.h"
#include "renderer/RenderTargets.h"

class Canvas;
class Fonts;
class GameObject;
class Graphic;
class Image;
class RawImage;
class Sprite;
class Text;
class TextLayout;
struct Viewport;

// Turns one canvas's graphics into textured quads, in hierarchy order (later siblings on top):
// images (simple, sliced, tiled, filled along an axis or around a centre), raw images (a render
// texture through its UV rectangle) and texts (laid out by TextLayout, glyphs from the atlas at the
// pixel size they appear at). A scroll view clips what lies inside it to its viewport.
class UiDrawer {
public:
    UiDrawer(Atlas& atlas, RenderTargets& targets, TextLayout& layout, Fonts& fonts, std::string contentRoot)
        : _atlas(atlas),
          _targets(targets),
          _layout(layout),
          _fonts(fonts),
          _contentRoot(std::move(contentRoot)) {}

    // Appends the canvas to the batch; `viewProjection` takes its world coordinates to the clip
    // space of `area` (pixels of the target). Returns the number of graphics appended.
    int Append(const Canvas& canvas, const glm::mat4& viewProjection, const Viewport& area,
               Batch<TexturedVertex>& batch);

    const std::string& contentRoot() const { return _contentRoot; }
    // The atlas region a sprite shows (the white texel for flat-colour sprites and unreadable ones).
    const Atlas::Region& RegionOf(const Sprite* sprite);

private:
    void AppendObject(const GameObject& object, glm::ivec4 scissor, bool isRoot);
    void AppendImage(const Image& image);
    void AppendRawImage(const RawImage& image);
    void AppendText(const Text& text);
    glm::ivec4 ClipOf(const GameObject& object, glm::ivec4 scissor) const;
    glm::vec2 ToPixels(glm::vec3 world) const;

    Atlas& _atlas;
    RenderTargets& _targets;
    TextLayout& _layout;
    Fonts& _fonts;
    std::string _contentRoot;
    std::string _pathScratch;

    // Per Append call.
    Batch<TexturedVertex>* _batch = nullptr;
    glm::mat4 _viewProjection{1.0f};
    glm::vec4 _area{0.0f};
    glm::ivec4 _scissor{0, 0, -1, -1};
    int _count = 0;
};
