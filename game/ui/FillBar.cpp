/*
 * Drives an image's fill amount through a short tween or directly; both ways do nothing when the
 * image handle yields no image.
 */
#include "game/ui/FillBar.h"

#include "engine/core/Numbers.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace Common::UI {

namespace {

constexpr float kFillSeconds = 0.3f;

}  // namespace

void FillBar::Describe(TypeBuilder<FillBar>& type) {
    type.PACTUM_FIELD(_fillImage).PACTUM_METHOD(SetFill).PACTUM_METHOD(SetFillImmediate);
}

void FillBar::Start() {
    // A fill set before the start step is overwritten with empty here.
    SetFillImmediate(0.0f);
}

void FillBar::SetFill(float fillAmount) {
    if (Image* image = _fillImage.Get()) {
        Tweens::FillAmount(*image, Clamp01(fillAmount), kFillSeconds);
    }
}

void FillBar::SetFillImmediate(float fillAmount) {
    if (Image* image = _fillImage.Get()) {
        // Passed on as given, while SetFill clamps first, so 1.4 reaches the image unchanged.
        image->SetFillAmount(fillAmount);
    }
}

}  // namespace Common::UI
