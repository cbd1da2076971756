/*
 * Starts and freezes a legacy clip by writing to the animation state of its default clip. Both
 * entry points look that state up anew through DefaultClipState and quietly do nothing when there
 * is no animation or no state for the clip.
 */
#include "game/world/LegacyAnimationController.h"

#include "engine/animation/Animation.h"
#include "engine/data/TypeBuilder.h"

namespace {

AnimationState* DefaultClipState(Animation* animation) {
    return animation != nullptr ? (*animation)[animation->clip()] : nullptr;
}

}  // namespace

void LegacyAnimationController::OnEnable() {
    Animation* animation = _animation.Get();
    AnimationState* state = DefaultClipState(animation);
    if (state == nullptr) {
        return;
    }
    // Undoes an earlier pause, which left the speed at 0; needed even when the clip is not
    // replayed here.
    state->speed = 1.0f;
    if (_playOffsetAnimationAutomatically) {
        // Playing starts the clip from its beginning, so the offset is applied after.
        animation->Play();
        state->time = _offset;
    }
}

void LegacyAnimationController::PauseAnimation() {
    if (!_canBePaused) {
        return;
    }
    if (AnimationState* state = DefaultClipState(_animation.Get())) {
        state->speed = 0.0f;
    }
}

void LegacyAnimationController::Describe(TypeBuilder<LegacyAnimationController>& type) {
    type.PACTUM_FIELD(_animation)
        .PACTUM_FIELD(_playOffsetAnimationAutomatically)
        .PACTUM_FIELD(_offset)
        .PACTUM_FIELD(_canBePaused)
        .PACTUM_METHOD(PauseAnimation);
}
