#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class CameraVariable;

namespace Project {

// Every frame, turns its object so that its forward axis points at the published camera, with the
// world's up as up. Frames without a living camera leave the rotation alone.
class LookAtCamera : public Component {
public:
    static void Describe(TypeBuilder<LookAtCamera>& type);
    // Serialized field.
    CameraVariable* _camera = nullptr;

protected:
    void Update() override;
};

}  // namespace Project
