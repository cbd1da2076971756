#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"

class FloatVariable;
class TransformVariable;

namespace Project {

// Fires `_onTrigger` once, in the first frame the target (`_target`, the player for instance) is
// within `_distance` of this object while watching is on. Activate switches watching on (firing at
// once with `_triggerAutomatically`); Trigger fires whatever the state. Once triggered it never
// watches again, but Trigger and Activate can still fire it explicitly.
class ProximityTrigger : public Component {
public:
    static void Describe(TypeBuilder<ProximityTrigger>& type);

    // Serialized fields.
    FloatVariable* _distance = nullptr;  // world units, read every frame
    TransformVariable* _target = nullptr;
    SceneEvent<> _onTrigger;
    bool _triggerAutomatically = false;
    bool _activated = false;

    // Run-time.
    bool _triggered = false;

    void Trigger();
    void Activate();

protected:
    void Update() override;
};

}  // namespace Project
