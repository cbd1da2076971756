/*
 * Subscribes every record on enable and unsubscribes it on disable. Handlers are bound to record
 * addresses, so _parameters must not grow or be reordered in between.
 */
#include "game/world/AnimatorParameterController.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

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

void AnimatorParameterController::Describe(TypeBuilder<AnimatorParameterController>& type) {
    type.PACTUM_FIELD(_animator).PACTUM_FIELD(_parameters);
}
