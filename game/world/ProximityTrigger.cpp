/*
 * Polls the distance to a target until the trigger has fired. The polling and the explicit calls
 * all go through Trigger, whose `_triggered` flag ends the polling for good.
 */
#include "game/world/ProximityTrigger.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/FloatVariable.h"
#include "game/variables/TransformVariable.h"

namespace Project {

void ProximityTrigger::Describe(TypeBuilder<ProximityTrigger>& type) {
    type.PACTUM_FIELD(_distance)
        .PACTUM_FIELD(_target)
        .PACTUM_FIELD(_onTrigger)
        .PACTUM_FIELD(_triggerAutomatically)
        .PACTUM_FIELD(_activated)
        .PACTUM_METHOD(Trigger)
        .PACTUM_METHOD(Activate);
}

void ProximityTrigger::Trigger() {
    // Set before the event, so handlers already find it true.
    _triggered = true;
    _onTrigger.Invoke();
}

void ProximityTrigger::Activate() {
    _activated = true;
    if (_triggerAutomatically) {
        Trigger();
    }
}

void ProximityTrigger::Update() {
    if (_triggered || !_activated || _target == nullptr || _distance == nullptr) {
        return;
    }
    const Transform* target = _target->Value().Get();
    // A missing target only skips this frame; watching goes on.
    if (target == nullptr) {
        return;
    }
    // Height counts too, and the limit itself is inside: an offset of (3, 4, 0) fires at a
    // distance of 5.
    if (glm::distance(transform().position(), target->position()) <= _distance->Value()) {
        Trigger();
    }
}

}  // namespace Project
