/*
 * Eases a character view's evilness towards each reported value. OnValueChanged keeps at most one
 * tween running, and that tween reads and writes the view through a handle.
 */
#include "game/world/UpdateCharacterBlendshapes.h"

#include "engine/core/Numbers.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"

void UpdateCharacterBlendshapes::OnValueChanged(float /*oldValue*/, float newValue) {
    CharacterViewController* controller = _characterViewController.Get();
    if (controller == nullptr) {
        return;
    }
    // An input of 1.4 becomes a target of 1, and -0.2 becomes 0.
    const float target = Clamp01(newValue);
    // The old tween has to stop first, or two tweens would write the same evilness with different
    // targets.
    if (_tween.IsActive()) {
        _tween.Kill();
    }
    // The callbacks outlive this call, so they capture a handle and look the view up each time;
    // once it is gone, reads give 0 and writes do nothing.
    const Handle<CharacterViewController> view = controller;
    _tween = Tweens::To(
                 [view] {
                     const CharacterViewController* shown = view.Get();
                     return shown != nullptr ? shown->Evilness() : 0.0f;
                 },
                 [view](float evilness) {
                     if (CharacterViewController* shown = view.Get()) {
                         shown->SetEvilness(evilness);
                     }
                 },
                 target, kDurationSeconds)
                 .SetTarget(*controller);
}

void UpdateCharacterBlendshapes::Describe(TypeBuilder<UpdateCharacterBlendshapes>& type) {
    type.PACTUM_FIELD(_reference).PACTUM_FIELD(_characterViewController);
}
