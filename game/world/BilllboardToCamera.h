#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class CameraVariable;

// A flat billboard parallel to the screen: late in every frame its rotation becomes the published
// camera's. Frames without a living camera leave the rotation alone.
class BilllboardToCamera : public Component {
public:
    static void Describe(TypeBuilder<BilllboardToCamera>& type);
    // Serialized field.
    CameraVariable* _camera = nullptr;

protected:
    void LateUpdate() override;
};
