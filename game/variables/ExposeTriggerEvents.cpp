/*
 * Passes trigger callbacks on as scene events if the mask holds the other object's layer; the
 * collider itself is not handed on.
 */
#include "game/variables/ExposeTriggerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"

void ExposeTriggerEvents::OnTriggerEnter(Collider& other) {
    if (_layerMask.Contains(other.gameObject().layer())) {
        _onTriggerEnter.Invoke();
    }
}

void ExposeTriggerEvents::OnTriggerExit(Collider& other) {
    // Read afresh at exit: after a layer change inside the volume, an enter may have no matching
    // exit.
    if (_layerMask.Contains(other.gameObject().layer())) {
        _onTriggerExit.Invoke();
    }
}

void ExposeTriggerEvents::Describe(TypeBuilder<ExposeTriggerEvents>& type) {
    type.PACTUM_FIELD(_layerMask).PACTUM_FIELD(_onTriggerEnter).PACTUM_FIELD(_onTriggerExit);
}
