#pragma once

#include "engine/core/HandlerList.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include "game/variables/AnimationCoroutine.h"
#include "game/variables/BoolReference.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/ReferenceBehaviour.h"

// Shows and hides its own scene object by a bool: true activates it and plays the show
// animation, false plays the hide animation and then deactivates it. A new value stops the show
// or hide that is running, where it stands. It listens from its start step until it is destroyed
// (also while its object is inactive, which is when a show must be able to start); the first call,
// at the start step, shows with the animation or hides at once.
class ActiveHandler : public ReferenceBehaviour<bool, BoolVariable, BoolReference> {
public:
    static void Describe(TypeBuilder<ActiveHandler>& type);

    ActiveHandler() = default;
    // A copy (Instantiate) has no running show or hide of its own.
    ActiveHandler(const ActiveHandler& other)
        : ReferenceBehaviour(other),
          _showAnimation(other._showAnimation),
          _hideAnimation(other._hideAnimation) {}

    // Serialized fields, after the inherited _reference.
    AnimationCoroutine _showAnimation;
    AnimationCoroutine _hideAnimation;
    RoutineHandle _coroutine;

    // Activates the object, then plays the show animation; calls onFinish when it is over.
    Routine ShowAsync(HandlerList<> onFinish = {});
    // Plays the hide animation, then deactivates the object; calls onFinish when it is over.
    Routine HideAsync(HandlerList<> onFinish = {});

protected:
    UpdateMode GetUpdateMode() const override { return UpdateMode::WhileAlive; }
    void OnValueChanged(bool oldValue, bool newValue) override;
};
