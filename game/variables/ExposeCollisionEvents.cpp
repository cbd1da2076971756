#include "game/variables/ExposeCollisionEvents.h"

#include "engine/core/GameObject.h"

void ExposeCollisionEvents::OnCollisionEnter(const Collision& collision) {
    if (_layerMask.Contains(collision.gameObject.layer())) {
        _onCollisionEnter.Invoke();
    }
}

void ExposeCollisionEvents::OnCollisionExit(const Collision& collision) {
    if (_layerMask.Contains(collision.gameObject.layer())) {
        _onCollisionExit.Invoke();
    }
}
