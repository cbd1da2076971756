#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fwd.h"
#include "engine/data/SceneEvent.h"
#include "engine/routines/Routine.h"

// One show or hide animation, configured in the editor inside the component that declares it:
// nothing, a legacy animation clip, an animator state, or a custom animation that scene code
// completes by calling the action it is handed.
//
// A clip, state or component that the chosen type needs but that is missing skips the animation
// (with a warning) and the play goes on as if it had finished: _onFinish still fires, and a hide
// still deactivates its object.
//
// The routines use `this` across their waits: an AnimationCoroutine lives inside its component,
// and the routine runs on that component, so both end together.
//
// Content writes it as a record of its fields. The custom callback event is read as the scene
// event it is; its calls cannot take the completion action (content has no value of that kind), so
// a custom animation is finished from code that listens to the event.
class AnimationCoroutine {
public:
    static void Describe(TypeBuilder<AnimationCoroutine>& type);

    enum class Type : std::int32_t { None = 0, Animation = 1, Animator = 2, Custom = 3 };

    // A scene event handed the completion action of a custom animation.
    class CustomCallbackEvent : public SceneEvent<HandlerList<>> {};

    // Serialized fields, in order.
    Type _type = Type::None;
    Handle<Animation> _animation;
    std::string _animationName;
    Handle<Animator> _animator;
    std::string _animatorState;
    std::int32_t _animatorLayer = 0;
    CustomCallbackEvent _customCallbackEvent;
    SceneEvent<> _onStart;
    SceneEvent<> _onFinish;

    // _onStart, the animation of _type to its end, then _onFinish. With None (or an unknown type)
    // the routine ends after _onStart, without _onFinish.
    Routine Play();
    // Starts clip _animationName and waits its length (game time).
    Routine PlayAnimation();
    // Plays _animatorState on _animatorLayer, waits for the end of the frame, then for the
    // current state's length less the last frame's duration (game time).
    Routine PlayAnimator();
    // Hands _customCallbackEvent an action that marks the animation done, then waits, checking
    // once per frame, until it has been called; never ends if nobody calls it.
    Routine PlayCustom();
};

PACTUM_ENUM_NAMES(AnimationCoroutine::Type, "AnimationCoroutine.Type", None, Animation, Animator, Custom);
