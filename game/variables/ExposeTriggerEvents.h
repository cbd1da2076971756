#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/LayerMask.h"

// Exposes trigger volumes entered and left by its object to scene wiring: when the other
// collider's object has a layer in _layerMask, _onTriggerEnter / _onTriggerExit is invoked.
class ExposeTriggerEvents : public Component, public ContactListener {
public:
    static void Describe(TypeBuilder<ExposeTriggerEvents>& type);
    // Serialized fields.
    LayerMask _layerMask;
    SceneEvent<> _onTriggerEnter;
    SceneEvent<> _onTriggerExit;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
