/*
 * Walks a canvas's object tree depth first and appends the textured quads and triangles of its
 * graphics to the caller's batch. Append stores the batch, matrix and pixel area in members that
 * the drawing methods read, so those work only during that call. AppendObject draws an object's
 * own graphics before its children, which puts children on top, and passes down a clip rectangle
 * that ClipOf narrows at scroll views. Shapes are built in a rectangle's local units and handed on
 * with its world matrix; ToPixels serves just clip rectangles and glyph sizes.
 */
#include "renderer/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "renderer/Quads.h"
#include "renderer/RenderMath.h"
#include "renderer/Renderer.h"

namespace {

// Canvas units per sprite pixel at a sprite's pixels per unit (100 is one unit per pixel).
constexpr float kReferencePixelsPerUnit = 100.0f;

// Rectangles are x, y, width, height, and a negative width means no clip, so the other one wins.
// (0, 0, 100, 100) with (50, 60, 100, 100) gives (50, 60, 50, 40).
glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
    if (a.z < 0) {
        return b;
    }
    if (b.z < 0) {
        return a;
    }
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.z, b.x + b.z);
    const int y1 = std::min(a.y + a.w, b.y + b.w);
    // Disjoint rectangles must end at size 0: a negative width would read as no clip and show
    // everything.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The point where a ray from `centre` at `angle` (radians) leaves the unit square.
glm::vec2 SquareExit(glm::vec2 centre, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // The nearest side ahead wins. Components within 1e-6 of zero are skipped: at angle pi the
    // float sine is about -9e-8, and from a centre with y 0 it would give t = 0 and collapse the
    // edge point onto the centre.
    float t = std::numeric_limits<float>::infinity();
    if (d.x > 1e-6f) {
        t = std::min(t, (1.0f - centre.x) / d.x);
    } else if (d.x < -1e-6f) {
        t = std::min(t, -centre.x / d.x);
    }
    if (d.y > 1e-6f) {
        t = std::min(t, (1.0f - centre.y) / d.y);
    } else if (d.y < -1e-6f) {
        t = std::min(t, -centre.y / d.y);
    }
    return centre + d * t;
}

// Where a radial fill turns about, where it starts (radians) and how far round it goes, by method
// and origin (origins count from the bottom, or the bottom-left corner, counter-clockwise).
constexpr glm::vec2 kCorners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

// The centre is in unit square coordinates, and the start is that of a clockwise fill, which turns
// towards lower angles.
struct RadialFill {
    glm::vec2 centre;
    float start;
    float range;
};

RadialFill RadialOf(FillMethod method, int origin) {
    const float pi = glm::pi<float>();
    // The % operator keeps the sign, so this wraps negative origins too: -1 becomes 3.
    const int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {-pi / 2, 0.0f, pi / 2, pi};  // bottom, right, top, left
        return {{0.5f, 0.5f}, starts[o], 2.0f * pi};
    }
    if (method == FillMethod::Radial180) {
        // The centre is the middle of a side, in the order bottom, left, top, right. From the
        // bottom the sweep runs from pi (left) through pi / 2 (up) to 0 (right), staying inside
        // the square.
        const glm::vec2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        const float starts[4] = {pi, pi / 2, 0.0f, -pi / 2};  // clockwise from there
        return {centres[o], starts[o], pi};
    }
    // Any other method turns a quarter about a corner, in the order bottom left, top left, top
    // right, bottom right.
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    const float starts[4] = {pi / 2, 0.0f, -pi / 2, pi};
    return {corners[o], starts[o], pi / 2};
}

}  // namespace

// Divides by w, then maps -1..1 onto the area: clip (0, 0, 0, 1) lands in its middle. A w near
// zero is replaced to avoid dividing by it.
glm::vec2 UiDrawer::ToPixels(glm::vec3 world) const {
    const glm::vec4 clip = _viewProjection * glm::vec4(world, 1.0f);
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {_area.x + (clip.x / w * 0.5f + 0.5f) * _area.z, _area.y + (clip.y / w * 0.5f + 0.5f) * _area.w};
}

// The fallback must be the atlas's own White() object, because AppendImage compares addresses to
// learn whether a picture was found.
const Atlas::Region& UiDrawer::RegionOf(const Sprite* sprite) {
    if (sprite == nullptr || sprite->IsFlatColor()) {
        return _atlas.White();
    }
    _pathScratch.assign(_contentRoot).append("/").append(sprite->imagePath());
    const Atlas::Region* region = _atlas.Image(_pathScratch);
    return region != nullptr ? *region : _atlas.White();
}

int UiDrawer::Append(const Canvas& canvas, const glm::mat4& viewProjection, const Viewport& area,
                     Batch<TexturedVertex>& batch) {
    _batch = &batch;
    _viewProjection = viewProjection;
    _area = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
             static_cast<float>(area.height)};
    _count = 0;
    // Starts without a clip. The root canvas's own enabled flag is not tested on this path; only
    // nested canvases are.
    AppendObject(canvas.gameObject(), {0, 0, -1, -1}, true);
    _batch = nullptr;
    return _count;
}

glm::ivec4 UiDrawer::ClipOf(const GameObject& object, glm::ivec4 scissor) const {
    const auto* scroll = object.GetComponent<ScrollRect>();
    if (scroll == nullptr || !scroll->enabled()) {
        return scissor;
    }
    const RectTransform* view = scroll->viewport();
    if (view == nullptr) {
        // Without a viewport of its own, the scroll view clips to its object's rectangle.
        view = RectTransform::Of(&object.transform());
    }
    if (view == nullptr) {
        return scissor;
    }
    // Takes the bounding box of the projected corners, so a rotated view clips to an upright box
    // around it.
    glm::vec2 lo(std::numeric_limits<float>::infinity());
    glm::vec2 hi(-std::numeric_limits<float>::infinity());
    for (const glm::vec3& corner : view->GetWorldCorners()) {
        const glm::vec2 p = ToPixels(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Rounds outwards so partly covered edge pixels stay visible: 10.4 to 20.2 becomes x 10 and
    // width 11.
    const glm::ivec4 own(static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                         static_cast<int>(std::ceil(hi.x - std::floor(lo.x))),
                         static_cast<int>(std::ceil(hi.y - std::floor(lo.y))));
    // Intersecting with the inherited clip keeps a nested scroll view inside the outer one.
    return Intersect(scissor, own);
}

void UiDrawer::AppendObject(const GameObject& object, glm::ivec4 scissor, bool isRoot) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // A disabled nested canvas hides its whole subtree, while a disabled graphic, skipped below,
    // hides only itself.
    if (!isRoot) {
        if (const auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->enabled()) {
            return;
        }
    }
    // Set again for each object, since the recursion into an earlier sibling may have left a
    // narrower clip here.
    _scissor = scissor;
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            AppendText(*text);
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            AppendImage(*image);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(component.get())) {
            AppendRawImage(*raw);
        }
    }
    // The narrowed clip applies to the children alone; graphics on the scroll view's own object
    // keep the outer clip.
    const glm::ivec4 inner = ClipOf(object, scissor);
    for (const auto& child : object.children()) {
        AppendObject(*child, inner, false);
    }
}

void UiDrawer::AppendImage(const Image& image) {
    const Color tint = image.color();
    Color color = tint;
    if (image.sprite() != nullptr && image.sprite()->IsFlatColor()) {
        const Color flat = image.sprite()->flatColor();
        color = {tint.r * flat.r, tint.g * flat.g, tint.b * flat.b, tint.a * flat.a};
    }
    if (color.a <= 0.0f) {
        return;
    }
    std::uint8_t rgba[4];
    PackColor(color, rgba);
    const Atlas::Region& region = RegionOf(image.sprite());
    const RectTransform& rect = image.rectTransform();
    const glm::mat4 toWorld = WorldMatrix(rect);
    RectTransform::Rect r = rect.rect();
    _batch->Use(_atlas.texture(), _scissor);
    ++_count;

    const Sprite* sprite = image.sprite();
    // False also when the image could not be found in the atlas; the rectangle is then filled with
    // the tint, without aspect fitting or slicing.
    const bool hasPicture = sprite != nullptr && !sprite->IsFlatColor() && &region != &_atlas.White();
    const float unitsPerPixel = sprite != nullptr ? kReferencePixelsPerUnit / sprite->pixelsPerUnit() : 1.0f;

    // Shrinks the longer side and centres the result: a square sprite in a 200x100 rectangle
    // becomes 100 wide and moves right by 50.
    if (image.preserveAspect() && hasPicture && r.width > 0.0f && r.height > 0.0f) {
        const float aspect = sprite->size().x / std::max(sprite->size().y, 1e-3f);
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const glm::vec2 lo = r.min();
    const glm::vec2 hi = r.max();

    if (image.type() != ImageType::Filled) {
        const PictureMode mode = image.type() == ImageType::Sliced  ? PictureMode::Sliced
                                 : image.type() == ImageType::Tiled ? PictureMode::Tiled
                                                                    : PictureMode::Simple;
        AppendPicture(*_batch, toWorld, lo, hi, region, hasPicture ? sprite : nullptr, mode, unitsPerPixel,
                      rgba);
        return;
    }

    const float amount = image.fillAmount();
    if (amount <= 0.0f) {
        return;
    }
    const glm::vec2 size = hi - lo;
    // The same fractions cut both the rectangle and the UVs, so the picture is cropped, not
    // squeezed. An amount of 0.25 covers 0 to 0.25 from origin 0, and 0.75 to 1 from any other
    // origin.
    if (image.fillMethod() == FillMethod::Horizontal || image.fillMethod() == FillMethod::Vertical) {
        const int axis = image.fillMethod() == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 from(0.0f);
        glm::vec2 to(1.0f);
        if (image.fillOrigin() == 0) {
            to[axis] = amount;
        } else {
            from[axis] = 1.0f - amount;
        }
        AppendQuad(*_batch, toWorld, lo + from * size, lo + to * size, PictureUv(region, from),
                   PictureUv(region, to), rgba);
        return;
    }
    // Around a centre: a fan of triangles out to the rectangle's edge, with extra points at the
    // corners the sweep passes so the edge stays straight.
    const RadialFill fill = RadialOf(image.fillMethod(), image.fillOrigin());
    // Clockwise fills turn from the start towards lower angles; counter-clockwise ones from the
    // other end of the range towards higher ones (for a full circle both begin at the origin).
    const bool full = fill.range > glm::pi<float>() * 1.5f;
    const float dir = image.fillClockwise() ? -1.0f : 1.0f;
    // For a half turn from the bottom (start pi, range pi), a counter-clockwise fill begins at 0
    // and rises to pi.
    const float first = image.fillClockwise() || full ? fill.start : fill.start - fill.range;
    const float sweep = fill.range * amount;
    constexpr int kSteps = 48;
    // Each step turns at most 7.5 degrees, less than the angle between two corners seen from any
    // of the centres, so one split per step is enough. A tiny amount still gets one step.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * sweep / glm::two_pi<float>())));
    const glm::vec2 centreUv = PictureUv(region, fill.centre);
    const glm::vec2 centrePoint = lo + fill.centre * size;
    float previousAngle = first;
    glm::vec2 previous = SquareExit(fill.centre, first);
    // Takes edge points in unit square coordinates and uses them for both position and UV, which
    // keeps the picture fixed while the sweep uncovers it.
    const auto fan = [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 points[3] = {centrePoint, lo + a * size, lo + b * size};
        const glm::vec2 uvs[3] = {centreUv, PictureUv(region, a), PictureUv(region, b)};
        AppendTriangle(*_batch, toWorld, points, uvs, rgba);
    };
    for (int s = 1; s <= steps; ++s) {
        const float angle = first + dir * sweep * static_cast<float>(s) / static_cast<float>(steps);
        const glm::vec2 next = SquareExit(fill.centre, angle);
        // A step that passes a corner of the square is split at the corner, so the edge stays straight.
        const glm::vec2* corner = nullptr;
        for (const glm::vec2& c : kCorners) {
            const glm::vec2 d = c - fill.centre;
            // A corner that is itself the centre has no direction to compare.
            if (glm::length(d) < 1e-4f) {
                continue;
            }
            // Both differences are folded into -pi..pi, because the running angle can leave the
            // range atan2 returns. From -220 degrees a corner at 135 is 355 away, which folds to
            // -5 and so lies within a step of -7.5.
            const float step = std::remainder(angle - previousAngle, glm::two_pi<float>());
            const float at = std::remainder(std::atan2(d.y, d.x) - previousAngle, glm::two_pi<float>());
            // The margin leaves out corners that fall on either end of the step; they are fan
            // points already, and a split would add an empty triangle.
            if (step > 0.0f ? (at > 1e-5f && at < step - 1e-5f) : (at < -1e-5f && at > step + 1e-5f)) {
                corner = &c;
            }
        }
        if (corner != nullptr) {
            fan(previous, *corner);
            fan(*corner, next);
        } else {
            fan(previous, next);
        }
        previous = next;
        previousAngle = angle;
    }
}

void UiDrawer::AppendRawImage(const RawImage& image) {
    std::uint8_t rgba[4];
    PackColor(image.color(), rgba);
    const RectTransform& rect = image.rectTransform();
    const RectTransform::Rect r = rect.rect();
    const RenderTargets::Target* target =
        image.texture() != nullptr ? _targets.Find(*image.texture()) : nullptr;
    ++_count;
    // With no texture, or no target for it, the rectangle is filled with the image's colour; equal
    // UVs at both corners sample a single point of the white region.
    if (target == nullptr) {
        _batch->Use(_atlas.texture(), _scissor);
        AppendQuad(*_batch, WorldMatrix(rect), r.min(), r.max(), _atlas.White().uvMin, _atlas.White().uvMin,
                   rgba);
        return;
    }
    // A render target's texture has its first row at the bottom, so UVs go straight through.
    const glm::vec4 uv = image.uvRect();
    _batch->Use(target->texture, _scissor);
    // The UV rectangle is an origin and a size: (0.25, 0, 0.5, 1) shows u from 0.25 to 0.75.
    AppendQuad(*_batch, WorldMatrix(rect), r.min(), r.max(), {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}, rgba);
}

void UiDrawer::AppendText(const Text& text) {
    const RectTransform& rect = text.rectTransform();
    const RectTransform::Rect r = rect.rect();
    const TextLayoutSettings settings = text.LayoutSettings();
    const std::vector<TextRun>& runs = text.runs();
    if (runs.empty()) {
        return;
    }
    // The layout object is shared and refilled by each text, so its glyphs must be used up before
    // the next Build. Without wrapping, the line width is unlimited.
    _layout.Build(runs, settings, settings.wrap ? r.width : std::numeric_limits<float>::infinity(), _fonts);
    _layout.Align(r.size(), text.alignment());
    const glm::mat4 toWorld = WorldMatrix(rect);
    // Pixels per unit of the text's plane where it is drawn, so glyphs are baked at the size seen.
    const glm::vec2 p0 = ToPixels(glm::vec3(toWorld * glm::vec4(r.x, r.y, 0, 1)));
    // Measures how many pixels 100 units up the text's plane cover: 250 pixels give 2.5 per unit.
    // The clamp bounds the glyph sizes requested from the atlas.
    const glm::vec2 p1 = ToPixels(glm::vec3(toWorld * glm::vec4(r.x, r.y + 100.0f, 0, 1)));
    const float pixelsPerUnit = std::clamp(glm::length(p1 - p0) / 100.0f, 0.05f, 8.0f);
    _batch->Use(_atlas.texture(), _scissor);
    ++_count;
    const Color base = text.color();
    for (const LaidOutGlyph& glyph : _layout.glyphs()) {
        const Font* face = _fonts.Find(text.font(), glyph.style);
        if (face == nullptr) {
            continue;
        }
        // A glyph of size 20 at 2.5 pixels per unit is baked at 50 pixels; rounding to whole
        // pixels lets nearby scales share a size.
        const int pixels = std::max(1, static_cast<int>(std::lround(glyph.sizePixels * pixelsPerUnit)));
        const Atlas::Region& region = _atlas.Glyph(*face, glyph.codepoint, pixels);
        if (!region.valid || region.width == 0) {
            continue;
        }
        // The glyph's run is an index into the same list that was given to Build.
        const TextRun& run = runs[static_cast<std::size_t>(glyph.run)];
        // A run's colour replaces the text's, but the alphas multiply, so fading the text fades
        // its coloured runs too: 0.8 at 0.5 gives 0.4.
        Color color = run.hasColor ? run.color : base;
        if (run.hasColor) {
            color.a *= base.a;
        }
        std::uint8_t rgba[4];
        PackColor(color, rgba);
        // Turns baked pixels back into text units: 20 / 50 is 0.4, so a bitmap 30 pixels high
        // stands 12 units tall.
        const float scale = glyph.sizePixels / static_cast<float>(pixels);
        const glm::vec2 topLeft = r.min() + glyph.pen + region.offset * scale;
        // Units grow upwards, so the lower edge is the top minus the height.
        const glm::vec2 from(topLeft.x, topLeft.y - static_cast<float>(region.height) * scale);
        const glm::vec2 to(topLeft.x + static_cast<float>(region.width) * scale, topLeft.y);
        AppendQuad(*_batch, toWorld, from, to, PictureUv(region, {0, 0}), PictureUv(region, {1, 1}), rgba);
    }
}
