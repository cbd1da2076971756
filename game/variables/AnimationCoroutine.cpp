#include "game/variables/AnimationCoroutine.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"

Routine AnimationCoroutine::Play() {
    _onStart.Invoke();
    switch (_type) {
        case Type::Animation:
            co_await PlayAnimation();
            break;
        case Type::Animator:
            co_await PlayAnimator();
            break;
        case Type::Custom:
            co_await PlayCustom();
            break;
        default:
            co_return;
    }
    _onFinish.Invoke();
}

Routine AnimationCoroutine::PlayAnimation() {
    Animation* animation = _animation.Get();
    if (animation == nullptr) {
        Log::Warning("AnimationCoroutine: no animation component is set for the clip \"" + _animationName +
                     "\"; the animation is skipped");
        co_return;
    }
    const AnimationClip* clip = animation->GetClip(_animationName);
    if (!animation->Play(_animationName) || clip == nullptr) {
        co_return;  // Animation::Play has said which clip is missing
    }
    co_await WaitForSeconds(clip->length);
}

Routine AnimationCoroutine::PlayAnimator() {
    Animator* animator = _animator.Get();
    if (animator == nullptr) {
        Log::Warning("AnimationCoroutine: no animator is set for the state \"" + _animatorState +
                     "\"; the animation is skipped");
        co_return;
    }
    if (!animator->HasState(_animatorLayer, _animatorState)) {
        animator->Play(_animatorState, _animatorLayer);  // warns which state is missing
        co_return;
    }
    animator->Play(_animatorState, _animatorLayer);
    co_await WaitForEndOfFrame();
    animator = _animator.Get();
    if (animator == nullptr) {
        co_return;
    }
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(_animatorLayer);
    co_await WaitForSeconds(state.length - Time::deltaTime());
}

Routine AnimationCoroutine::PlayCustom() {
    // Shared with the action, which scene code may keep and call after this routine has gone.
    auto done = std::make_shared<bool>(false);
    _customCallbackEvent.Invoke(HandlerList<>([done] { *done = true; }));
    // The wait reads the flag through the frame's own pointer: a non-trivial capture in a
    // temporary of a co_await expression is mishandled by GCC 12 (its count is released twice).
    const bool* flag = done.get();
    co_await WaitUntil([flag] { return *flag; });
}

void AnimationCoroutine::Describe(TypeBuilder<AnimationCoroutine>& type) {
    type.PACTUM_FIELD(_type)
        .PACTUM_FIELD(_animation)
        .PACTUM_FIELD(_animationName)
        .PACTUM_FIELD(_animator)
        .PACTUM_FIELD(_animatorState)
        .PACTUM_FIELD(_animatorLayer)
        .PACTUM_FIELD(_customCallbackEvent)
        .PACTUM_FIELD(_onStart)
        .PACTUM_FIELD(_onFinish);
}
