#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

#include "game/world/Bounds.h"

// Late in every frame, clamps its world position's x and z into the box `_bounds`; the height is
// left alone.
class ConstrainInBounds : public Component {
public:
    static void Describe(TypeBuilder<ConstrainInBounds>& type);
    // Serialized field.
    Bounds _bounds;

protected:
    void LateUpdate() override;
};
