#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include "game/variables/FloatReference.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/ReferenceBehaviour.h"
#include "game/world/CharacterViewController.h"

// Shows a shared evilness on the hosted character view: each value (and the current one at every
// enable) is clamped to 0..1 and the view's evilness is tweened there from where it stands, over
// 0.75 seconds with the default ease. A new value stops the running tween where it is and starts
// again from there.
class UpdateCharacterBlendshapes : public ReferenceBehaviour<float, FloatVariable, FloatReference> {
public:
    static void Describe(TypeBuilder<UpdateCharacterBlendshapes>& type);
    static constexpr float kDurationSeconds = 0.75f;

    // Serialized field.
    Handle<CharacterViewController> _characterViewController;

protected:
    void OnValueChanged(float oldValue, float newValue) override;

private:
    Tween _tween;  // the running evilness tween, or none
};
