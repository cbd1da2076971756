#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

#include "game/variables/CameraReference.h"

// Keeps its object at the camera's world position and rotation, late in every frame (after the
// camera has moved this frame). Frames without a living camera leave the object where it is.
class FollowCamera : public Component {
public:
    static void Describe(TypeBuilder<FollowCamera>& type);
    // Serialized field.
    CameraReference _camera;

protected:
    void LateUpdate() override;
};
