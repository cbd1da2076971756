/*
 * Passes a collision callback on as a scene event without arguments if the mask holds the layer of
 * the collision's object.
 */
#include "game/variables/ExposeCollisionEvents.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

void ExposeCollisionEvents::OnCollisionEnter(const Collision& collision) {
    if (_layerMask.Contains(collision.gameObject.layer())) {
        _onCollisionEnter.Invoke();
    }
}

void ExposeCollisionEvents::OnCollisionExit(const Collision& collision) {
    // The layer is tested again at exit, so an object that changed layer during the contact may
    // raise only one of the two events.
    if (_layerMask.Contains(collision.gameObject.layer())) {
        _onCollisionExit.Invoke();
    }
}

void ExposeCollisionEvents::Describe(TypeBuilder<ExposeCollisionEvents>& type) {
    type.PACTUM_FIELD(_layerMask).PACTUM_FIELD(_onCollisionEnter).PACTUM_FIELD(_onCollisionExit);
}
