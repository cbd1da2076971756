/*
 * Measures the UI as it stands in the current frame and turns each measurement into a pass or fail
 * row. CollectShown first flattens the root canvases into one list of graphics in draw order plus
 * a list of interactable elements. Check then filters the elements by ray cast and tests them
 * against the safe area, the touch size and each other. Texts are tested against their rectangle,
 * their carrying image, and whatever lies above and below them in the draw order. Since the
 * position in that list stands for depth, its order must be kept. No frames are stepped here, so
 * the caller brings the game to the wanted screen first.
 */
#include "driver/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using ScreenRect = ScreenReader::ScreenRect;

constexpr float kTolerancePx = 1.0f;  // rounding of layouts and text measures

// A graphic as drawn: its place in the draw order (canvases bottom to top, then hierarchy order)
// and its rectangle on the screen.
struct Drawn {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    int canvas = 0;  // index of its root canvas in draw order
    // Always stored with min below max; Overlap, Contains and UsedBox depend on that.
    ScreenRect rect;
};

struct Shown {
    std::vector<Drawn> drawn;  // in draw order
    // Interactable, but not yet tested for whether a tap reaches them; Check does that.
    std::vector<GameObject*> selectables;
};

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// Cuts the result at 255 characters, so paths, which can be long, are mostly appended as strings
// outside it.
std::string Printf(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string RectText(const ScreenRect& r) {
    return Printf("(%.0f,%.0f)-(%.0f,%.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner, float tolerance = kTolerancePx) {
    return inner.min.x >= outer.min.x - tolerance && inner.min.y >= outer.min.y - tolerance &&
           inner.max.x <= outer.max.x + tolerance && inner.max.y <= outer.max.y + tolerance;
}

// Points on the edge count as inside.
bool Contains(const ScreenRect& r, glm::vec2 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}

// Width and height of the shared area. An axis on which the two are apart gives 0, so the product
// of both is 0 unless they really intersect: spans 0 to 100 and 90 to 150 share 10.
glm::vec2 Overlap(const ScreenRect& a, const ScreenRect& b) {
    return glm::max(glm::vec2(0.0f), glm::min(a.max, b.max) - glm::max(a.min, b.min));
}

// Strict: an object is not its own ancestor, so callers compare for equality separately.
bool IsAncestorOf(const GameObject& ancestor, const GameObject& object) {
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

// A rectangle on the screen with min below max whichever way its canvas maps.
ScreenRect Ordered(ScreenRect r) {
    return {glm::min(r.min, r.max), glm::max(r.min, r.max)};
}

// Visits a parent before its children and siblings in order, which is the draw order within a
// canvas. An inactive object ends its whole branch, while one without a screen rectangle is only
// left out itself and its children are still visited.
void Collect(const ScreenReader& screen, GameObject& object, int canvas, Shown& shown) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const std::optional<ScreenRect> rect = screen.ScreenRectOfUi(object);
    if (rect) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->enabled()) {
                shown.drawn.push_back({&object, graphic, canvas, Ordered(*rect)});
            }
        }
        if (auto* selectable = object.GetComponent<Selectable>();
            selectable != nullptr && selectable->IsInteractable()) {
            shown.selectables.push_back(&object);
        }
    }
    for (const auto& child : object.children()) {
        Collect(screen, *child, canvas, shown);
    }
}

Shown CollectShown(const ScreenReader& screen, Engine& engine) {
    std::vector<Canvas*> canvases;
    for (const auto& scene : engine.scenes()) {
        if (!scene->isActivated()) {
            continue;
        }
        for (const auto& root : scene->rootObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                // Nested canvases are skipped because Collect reaches them through their root;
                // taking them here as well would list their graphics twice.
                if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() &&
                    canvas->renderMode() != RenderMode::WorldSpace) {
                    canvases.push_back(canvas);
                }
            }
        }
    }
    // Bottom to top: camera canvases under overlay ones, then by sorting order; equal ones keep the
    // order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // When just one of the two is an overlay, the other sorts first, whatever their sorting
        // orders are.
        if (a->IsScreenOverlay() != b->IsScreenOverlay()) {
            return b->IsScreenOverlay();
        }
        return a->sortingOrder() < b->sortingOrder();
    });
    Shown shown;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        // The index after sorting becomes the canvas rank, so a larger Drawn::canvas means nearer
        // to the viewer.
        Collect(screen, canvases[i]->gameObject(), static_cast<int>(i), shown);
    }
    return shown;
}

// Looks at the image's own colour alone; the alpha of its sprite, which Shows multiplies in, is
// not considered here.
bool IsBackdrop(const Drawn& d, float minAlpha) {
    return dynamic_cast<Image*>(d.graphic) != nullptr && d.graphic->color().a >= minAlpha;
}

// The part of a text's rectangle its lines take, placed by its alignment (it runs past the
// rectangle when the lines need more room than there is), on the screen.
ScreenRect UsedBox(const Text& text, const ScreenRect& onScreen, glm::vec2& needed, glm::vec2& has) {
    const RectTransform::Rect rect = text.rectTransform().rect();
    has = rect.size();
    const bool wraps = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    needed = text.GetPreferredSize(wraps ? rect.width : 0.0f);
    const glm::vec2 used = needed;
    const int alignment = static_cast<int>(text.alignment());
    // The alignment value counts row by row, three to a row. Value 5 gives 5 % 3 = 2, so column
    // 1.0 (right), and 5 / 3 = 1, so row 0.5 (middle). Upper is 1.0 because local y grows upwards.
    const float column = static_cast<float>(alignment % 3) * 0.5f;      // left, centre, right
    const float row = 1.0f - static_cast<float>(alignment / 3) * 0.5f;  // upper, middle, lower
    // The spare room may be negative. A centred text needing 140 in a width of 100 starts at 20
    // before the left edge and ends 20 past the right one.
    const glm::vec2 min{rect.x + (rect.width - used.x) * column, rect.y + (rect.height - used.y) * row};
    // The lower bound keeps a rectangle of zero width or height from dividing by zero.
    const glm::vec2 scale = (onScreen.max - onScreen.min) / glm::max(rect.size(), glm::vec2(1e-6f));
    // The screen position of local point (0, 0), from which both corners are mapped.
    const glm::vec2 origin = onScreen.min - rect.min() * scale;
    return {origin + min * scale, origin + (min + used) * scale};
}

// Decodes an sRGB channel to linear light, as luminance must be summed linearly: 0.5 becomes about
// 0.214. Values outside 0 to 1 are clamped first.
float Linear(float srgb) {
    const float c = std::clamp(srgb, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(float r, float g, float b) {
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

// What an image shows: its colour tinting its sprite's.
Color Shows(const Graphic& graphic, const LayoutAudit::Rules& rules) {
    Color c = graphic.color();
    const auto* image = dynamic_cast<const Image*>(&graphic);
    const Sprite* sprite = image != nullptr ? image->sprite() : nullptr;
    if (sprite != nullptr) {
        // A flat sprite gives its own colour, any other asks the caller's spriteColor, and without
        // that function it counts as white, which leaves the tint unchanged.
        const Color s = sprite->IsFlatColor() ? sprite->flatColor()
                        : rules.spriteColor   ? rules.spriteColor(*sprite)
                                              : Color::kWhite;
        // Alpha is multiplied too: a tint of 0.8 on a sprite of 0.5 shows at 0.4.
        c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
    }
    return c;
}

// Expects an opaque colour beneath and returns an opaque one. Black at alpha 0.25 over white gives
// 0.75 in each channel.
Color Over(Color top, Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
            top.b * a + under.b * (1.0f - a), 1.0f};
}

}  // namespace

float LayoutAudit::ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float l1 = Luminance(r1, g1, b1);
    const float l2 = Luminance(r2, g2, b2);
    // The larger luminance goes on top, so the order of the two colours does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}

std::vector<LayoutAudit::Row> LayoutAudit::Check(std::string_view screenName) const {
    Engine& engine = _screen.engine();
    const Shown shown = CollectShown(_screen, engine);
    std::vector<Row> rows;
    const auto add = [&](const GameObject& object, const char* rule, std::string figure, bool ok) {
        rows.push_back({std::string(screenName), PathOf(object), rule, std::move(figure), ok});
    };
    const Screen::Area area = Screen::safeArea();
    const ScreenRect safe{{area.x, area.y}, {area.x + area.width, area.y + area.height}};
    const float ratio = Screen::pixelRatio();

    // Tappable elements that a tap reaches.
    struct Tappable {
        GameObject* object;
        ScreenRect rect;
    };
    std::vector<Tappable> tappables;
    std::vector<RaycastResult> hits;
    for (GameObject* object : shown.selectables) {
        const std::optional<ScreenRect> rect = _screen.ScreenRectOfUi(*object);
        if (!rect) {
            continue;
        }
        const ScreenRect r = Ordered(*rect);
        engine.Module<EventSystem>().RaycastAll(r.Centre(), hits);
        // Covered by something else (an open panel): not for a finger now. An element off the
        // screen, or one nothing of which takes a hit, stays in: the rules below catch it.
        GameObject* top = hits.empty() || hits.front().isWorld ? nullptr : hits.front().gameObject.Get();
        // A hit on a descendant, such as a button's label, counts as reaching the element itself.
        // With no hit, or a world object in front, top is null and the element is kept.
        if (top != nullptr && top != object && !IsAncestorOf(*object, *top)) {
            continue;
        }
        tappables.push_back({object, r});
    }
    for (std::size_t i = 0; i < tappables.size(); ++i) {
        const Tappable& t = tappables[i];
        add(*t.object, "inside safe area", RectText(t.rect) + " in " + RectText(safe),
            Contains(safe, t.rect));
        // Device pixels to CSS pixels: 132 pixels at a ratio of 3 are 44.
        const glm::vec2 css = (t.rect.max - t.rect.min) / ratio;
        // The half pixel matches the rounding of the printed figure: 43.6 prints as 44 and passes
        // for a minimum of 44.
        add(*t.object, "touch size", Printf("%.0fx%.0f CSS px (min %.0f)", css.x, css.y, _rules.minTouchCss),
            std::min(css.x, css.y) + 0.5f >= _rules.minTouchCss);
        std::string overlaps;
        // Runs over all the others and not just the later ones, so an overlapping pair fails on
        // both elements' rows. Shared areas up to half a square pixel are ignored.
        for (std::size_t j = 0; j < tappables.size(); ++j) {
            const glm::vec2 o = Overlap(t.rect, tappables[j].rect);
            if (j != i && o.x * o.y > 0.5f) {
                overlaps += (overlaps.empty() ? "" : ", ") + PathOf(*tappables[j].object) +
                            Printf(" by %.0fx%.0f px", o.x, o.y);
            }
        }
        add(*t.object, "no overlap",
            overlaps.empty() ? Printf("clear of %d others", static_cast<int>(tappables.size() - 1))
                             : "overlaps " + overlaps,
            overlaps.empty());
    }

    // Texts.
    for (std::size_t i = 0; i < shown.drawn.size(); ++i) {
        const Drawn& d = shown.drawn[i];
        const auto* text = dynamic_cast<const Text*>(d.graphic);
        if (text == nullptr || text->plainText().empty() || text->color().a <= 0.0f) {
            continue;
        }
        // Only canvases of a higher rank can hide a text from the audit. An image of the text's
        // own canvas lying over it does not excuse it; the rule about nothing over text deals with
        // that one. The centre tested is that of the whole rectangle, not of the lines in it.
        const bool covered = std::any_of(shown.drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                         shown.drawn.end(), [&](const Drawn& above) {
                                             return above.canvas > d.canvas && IsBackdrop(above, 0.5f) &&
                                                    Contains(above.rect, d.rect.Centre());
                                         });
        if (covered) {
            continue;
        }
        glm::vec2 needed{0.0f};
        glm::vec2 has{0.0f};
        const ScreenRect used = UsedBox(*text, d.rect, needed, has);
        // Compared in the text's local units, so the result does not depend on the canvas scale,
        // and the tolerance here is one unit and not one pixel.
        add(*d.object, "text fits",
            Printf("needs %.0fx%.0f of %.0fx%.0f units", needed.x, needed.y, has.x, has.y),
            needed.x <= has.x + kTolerancePx && needed.y <= has.y + kTolerancePx);
        add(*d.object, "inside safe area", RectText(used) + " in " + RectText(safe), Contains(safe, used));
        // Climbs to the nearest ancestor with an enabled image and a screen rectangle and stops
        // there, so outer panels are not checked. A text without such an ancestor gets no row for
        // this rule.
        for (const GameObject* up = d.object->parent(); up != nullptr; up = up->parent()) {
            const auto* image = up->GetComponent<Image>();
            const std::optional<ScreenRect> element =
                image != nullptr && image->enabled() ? _screen.ScreenRectOfUi(*up) : std::nullopt;
            if (element) {
                add(*d.object, "text in element",
                    RectText(used) + " in " + PathOf(*up) + " " + RectText(Ordered(*element)),
                    Contains(Ordered(*element), used));
                break;
            }
        }
        std::string over;
        // Starts after the text itself, since later entries are drawn over it. Images with an
        // alpha below 0.05 and overlaps of at most one square pixel are let pass.
        for (std::size_t j = i + 1; j < shown.drawn.size(); ++j) {
            const Drawn& above = shown.drawn[j];
            const glm::vec2 o = Overlap(used, above.rect);
            if (above.canvas == d.canvas && IsBackdrop(above, 0.05f) && o.x * o.y > 1.0f) {
                over +=
                    (over.empty() ? "" : ", ") + PathOf(*above.object) + Printf(" by %.0fx%.0f px", o.x, o.y);
            }
        }
        add(*d.object, "nothing over text", over.empty() ? std::string("clear") : over + " drawn over it",
            over.empty());

        // The colour under the text's centre: the topmost opaque image drawn before it, with any
        // translucent ones after that blended over it. Translucent panels over the world are judged
        // over the worst of black and white beneath.
        const glm::vec2 centre = used.Centre();
        // Layers under the centre from bottom to top, taken from lower canvases as well. An opaque
        // layer drops what was gathered before it: panel, translucent shade, opaque button leaves
        // just the button.
        std::vector<const Drawn*> stack;
        for (std::size_t j = 0; j < i; ++j) {
            const Drawn& below = shown.drawn[j];
            if (dynamic_cast<Image*>(below.graphic) == nullptr || !Contains(below.rect, centre)) {
                continue;
            }
            if (Shows(*below.graphic, _rules).a >= 0.99f) {
                stack.clear();
            }
            stack.push_back(&below);
        }
        if (stack.empty()) {
            continue;  // over the world alone
        }
        float contrast = 21.0f;
        std::string on;
        // For white text on a white panel of alpha 0.5, a black world makes the panel grey and a
        // white one leaves it white; the lower ratio, 1 on white, is kept.
        for (const Color& world : {Color::kBlack, Color::kWhite}) {
            Color under = world;
            for (const Drawn* layer : stack) {
                under = Over(Shows(*layer->graphic, _rules), under);
            }
            // A translucent text is blended with its background first, so fading it lowers the
            // contrast that is measured.
            const Color ink = Over(text->color(), under);
            const float c = ContrastRatio(ink.r, ink.g, ink.b, under.r, under.g, under.b);
            if (c < contrast) {
                contrast = c;
                on = under.ToHex();
            }
            // Only the front layer can be the opaque one, because adding an opaque layer clears
            // the stack.
            if (Shows(*stack.front()->graphic, _rules).a >= 0.99f) {
                break;  // opaque: the world does not show through
            }
        }
        // The 0.005 matches the two printed decimals: 4.496 prints as 4.50 and passes for a
        // minimum of 4.5.
        add(*d.object, "contrast",
            Printf("%.2f:1 %s on %s (%s)", contrast, text->color().ToHex().c_str(), on.c_str(),
                   PathOf(*stack.back()->object).c_str()),
            contrast + 0.005f >= _rules.minContrast);
    }
    return rows;
}

std::vector<LayoutAudit::Row> LayoutAudit::Failures(const std::vector<Row>& rows) {
    std::vector<Row> failures;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(failures),
                 [](const Row& row) { return !row.ok; });
    return failures;
}

std::string LayoutAudit::Format(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) {
        out += (row.ok ? "" : "FAIL ") + row.screen + " | " + row.element + " | " + row.rule + " | " +
               row.figure + "\n";
    }
    return out;
}
