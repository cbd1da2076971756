#include "game/world/AnimatorParameterController.h"

#include "engine/animation/Animator.h"

void AnimatorParameterController::OnEnable() {
    for (AnimatorParameter& parameter : _parameters) {
        parameter.Subscribe(_animator);
    }
}

void AnimatorParameterController::OnDisable() {
    for (AnimatorParameter& parameter : _parameters) {
        parameter.Unsubscribe();
    }
}
