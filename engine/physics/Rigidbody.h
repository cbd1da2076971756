#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// Marks an object (and the colliders on it and below it) as a body that moves. There is no
// simulation: bodies move only when their transforms are moved, so every body behaves as a
// kinematic one; the isKinematic flag is kept for content and has no other effect.
//
// Contacts are looked for only between a collider that belongs to a body and any other collider
// (not one of the same body): the level's static colliders never report contacts among themselves.
class Rigidbody : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody>& type);
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }

private:
    bool _isKinematic = true;
};
