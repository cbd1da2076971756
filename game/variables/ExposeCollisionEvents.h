#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/LayerMask.h"

// Exposes the solid contacts of its object to scene wiring: a collision with an object whose
// layer is in _layerMask invokes _onCollisionEnter when it begins and _onCollisionExit when it ends.
class ExposeCollisionEvents : public Component, public ContactListener {
public:
    static void Describe(TypeBuilder<ExposeCollisionEvents>& type);
    // Serialized fields.
    LayerMask _layerMask;
    SceneEvent<> _onCollisionEnter;
    SceneEvent<> _onCollisionExit;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
};
