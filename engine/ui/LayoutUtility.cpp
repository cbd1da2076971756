/*
 * Measures how large a rectangle would like to be by walking down its tree of child rectangles. An
 * enabled Text decides alone; failing that, an enabled VerticalLayoutGroup combines the answers of
 * its children, each found by calling the same function again; otherwise the current size is the
 * answer. A disabled component is passed over and the next case applies.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// A child counts by its own activeSelf flag, even while an object above it is inactive. A child
// with a plain Transform is skipped with everything below it.
template <class F>
void ForActiveChildRects(const RectTransform& rect, F&& f) {
    for (const auto& child : rect.gameObject().children()) {
        auto* childRect = RectTransform::Of(&child->transform());
        if (childRect != nullptr && child->activeSelf()) {
            f(*childRect);
        }
    }
}

}  // namespace

float LayoutUtility::GetPreferredWidth(const RectTransform& rect) {
    GameObject& object = rect.gameObject();
    if (const auto* text = object.GetComponent<Text>(); text != nullptr && text->enabled()) {
        return text->preferredWidth();
    }
    if (const auto* layout = object.GetComponent<VerticalLayoutGroup>();
        layout != nullptr && layout->enabled()) {
        float widest = 0.0f;
        ForActiveChildRects(
            rect, [&](const RectTransform& child) { widest = std::max(widest, GetPreferredWidth(child)); });
        return layout->padding().x + layout->padding().y + widest;
    }
    return rect.rect().width;
}

float LayoutUtility::GetPreferredHeight(const RectTransform& rect, float width) {
    GameObject& object = rect.gameObject();
    if (const auto* text = object.GetComponent<Text>(); text != nullptr && text->enabled()) {
        return text->GetPreferredSize(width).y;
    }
    if (const auto* layout = object.GetComponent<VerticalLayoutGroup>();
        layout != nullptr && layout->enabled()) {
        // Padding x and y are the horizontal sides, z and w the vertical ones. With width 200,
        // padding (10, 10, 5, 5) and spacing 4, inner is 180 and three children 30 high give 90 +
        // 8 + 10 = 108.
        const float inner = width - layout->padding().x - layout->padding().y;
        float total = 0.0f;
        int count = 0;
        // Each child at the width the layout gives it: the inner width when it controls widths,
        // else the child's own (a bubble narrower than its row wraps at its own width).
        ForActiveChildRects(rect, [&](const RectTransform& child) {
            total += GetPreferredHeight(child, layout->childControlWidth() ? inner : child.rect().width);
            ++count;
        });
        if (count > 1) {
            total += layout->spacing() * static_cast<float>(count - 1);
        }
        return layout->padding().z + layout->padding().w + total;
    }
    return rect.rect().height;
}
