#pragma once

#include "engine/core/Component.h"

#include "game/world/Bounds.h"

// Late in every frame, clamps its world position's x and z into the box `_bounds`; the height is
// left alone.
class ConstrainInBounds : public Component {
public:
    // Serialized field.
    Bounds _bounds;

protected:
    void LateUpdate() override;
};
