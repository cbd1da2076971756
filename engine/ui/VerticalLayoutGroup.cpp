/*
 * Walks the children once, keeping in y the distance from the top edge to the next child, and
 * sizes each child before placing it. OnEnable lays out at once, while LateUpdate does so only if
 * the change stamp has moved since the last pass. The setters just move the stamp, so their effect
 * waits for LateUpdate or an explicit LayoutNow.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

void VerticalLayoutGroup::OnEnable() {
    LayoutNow();
}

void VerticalLayoutGroup::LateUpdate() {
    if (_laidOutAt != ChangeStamp::Now()) {
        LayoutNow();
    }
}

void VerticalLayoutGroup::LayoutNow() {
    auto* own = RectTransform::Of(&transform());
    if (own == nullptr) {
        return;
    }
    const float left = _padding.x;
    const float right = _padding.y;
    const float top = _padding.z;
    const float bottom = _padding.w;
    float y = top;
    bool any = false;
    for (const auto& child : gameObject().children()) {
        auto* rect = RectTransform::Of(&child->transform());
        // Skipped children take up neither height nor spacing.
        if (rect == nullptr || !child->activeSelf()) {
            continue;
        }
        // Fitting comes before the height is read below, or the stack would use the old size.
        if (auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->enabled()) {
            fitter->FitNow();
        }
        float height = rect->rect().height;
        if (_childControlHeight) {
            const float width = _childControlWidth ? own->rect().width - left - right : rect->rect().width;
            height = LayoutUtility::GetPreferredHeight(*rect, width);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
        }
        if (_childControlWidth) {
            rect->SetAnchorMin({0.0f, 1.0f});
            rect->SetAnchorMax({1.0f, 1.0f});
            rect->SetPivot({0.5f, 1.0f});
            // The anchors span the full width, so the size is relative to it: with width 200, left
            // 10 and right 20, a delta of -30 gives 170, and the shift of -5 puts the child from
            // 10 to 180.
            rect->SetSizeDelta({-(left + right), height});
            rect->SetAnchoredPosition({(left - right) * 0.5f, -y});
        } else {
            const float across = _childAlignment == HorizontalAlignment::Left     ? 0.0f
                                 : _childAlignment == HorizontalAlignment::Center ? 0.5f
                                                                                  : 1.0f;
            rect->SetAnchorMin({across, 1.0f});
            rect->SetAnchorMax({across, 1.0f});
            rect->SetPivot({across, 1.0f});
            // Left alignment shifts by left, right alignment by -right, and centre by half of left
            // minus right.
            rect->SetAnchoredPosition({left * (1.0f - across) - right * across, -y});
        }
        y += height + _spacing;
        any = true;
    }
    // Takes back the spacing after the last child. Top 5, heights 30 and 40, spacing 10: y goes 5,
    // 45, 95, then 85.
    if (any) {
        y -= _spacing;
    }
    if (_fitHeightToChildren) {
        // The children hang from the top edge, so resizing now does not upset their offsets.
        own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y + bottom);
    }
    // Read last, so that changes noted during this pass do not cause another one.
    _laidOutAt = ChangeStamp::Now();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) {
    type.PACTUM_FIELD(_padding)
        .PACTUM_FIELD(_spacing)
        .PACTUM_FIELD(_childAlignment)
        .PACTUM_FIELD(_childControlWidth)
        .PACTUM_FIELD(_childControlHeight)
        .PACTUM_FIELD(_fitHeightToChildren);
}
