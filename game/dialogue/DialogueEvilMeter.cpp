/*
 * Publishes the meter through its variable on creation and sets the bar to its empty width, then
 * tweens the width whenever UpdateFillBar is called. The evilness is read at that call, so changes
 * made in between show up together.
 */
#include "game/dialogue/DialogueEvilMeter.h"

#include "engine/core/Numbers.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

#include "game/variables/FloatVariable.h"

void DialogueEvilMeter::Awake() {
    if (_variable != nullptr) {
        _variable->SetValue(Handle<DialogueEvilMeter>(this));
    }
    if (RectTransform* bar = _fillBar.Get()) {
        bar->SetSizeDelta({_fillRange.x, bar->sizeDelta().y});
    }
}

void DialogueEvilMeter::UpdateFillBar() {
    RectTransform* bar = _fillBar.Get();
    if (bar == nullptr) {
        return;
    }
    // A missing evilness variable counts as 0.
    const float evilness = _evilness != nullptr ? _evilness->Value() : 0.0f;
    const float t = Clamp01(evilness);
    // With a range of 20 to 220, an evilness of 0.25 gives 20 + 200 * 0.25 = 70, and 1.4 is
    // clamped to 1 and gives 220.
    const float width = _fillRange.x + (_fillRange.y - _fillRange.x) * t;
    Tweens::SizeDelta(*bar, {width, bar->sizeDelta().y}, kFillSeconds);
}

void DialogueEvilMeterVariable::Describe(TypeBuilder<DialogueEvilMeterVariable>& type) {
    type.PACTUM_FIELD(_resetToDefaultValue);
}

void DialogueEvilMeter::Describe(TypeBuilder<DialogueEvilMeter>& type) {
    type.PACTUM_FIELD(_variable)
        .PACTUM_FIELD(_evilness)
        .PACTUM_FIELD(_fillBar)
        .PACTUM_FIELD(_fillRange)
        .PACTUM_FIELD(_dooberTarget)
        .PACTUM_METHOD(UpdateFillBar);
}
