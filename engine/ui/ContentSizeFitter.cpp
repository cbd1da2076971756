/*
 * Runs one fitting pass on enable, and another late in a frame when the change stamp differs from
 * the one the last pass recorded.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::OnEnable() {
    FitNow();
}

void ContentSizeFitter::LateUpdate() {
    if (_fittedAt != ChangeStamp::Now()) {
        FitNow();
    }
}

void ContentSizeFitter::FitNow() {
    auto* rect = RectTransform::Of(&transform());
    if (rect == nullptr) {
        return;
    }
    // Width goes first because the height below is measured at the resulting width. A preferred
    // 420 with a maximum of 300 gives 300.
    if (_horizontalFit == FitMode::PreferredSize) {
        float width = LayoutUtility::GetPreferredWidth(*rect);
        if (_maxWidth > 0.0f) {
            width = std::min(width, _maxWidth);
        }
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    }
    if (_verticalFit == FitMode::PreferredSize) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        LayoutUtility::GetPreferredHeight(*rect, rect->rect().width));
    }
    // Read after the sizing, so a stamp change caused by the resizing itself does not trigger
    // another fit.
    _fittedAt = ChangeStamp::Now();
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    type.PACTUM_FIELD(_horizontalFit).PACTUM_FIELD(_verticalFit).PACTUM_FIELD(_maxWidth);
}
