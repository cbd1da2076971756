#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class CameraVariable;

namespace Project {

// At its start step, publishes the camera on its object in `_cameraVariable`, replacing whatever
// was published (no duplicate check: compare SetCameraVariable).
class CameraVariableSetter : public Component {
public:
    static void Describe(TypeBuilder<CameraVariableSetter>& type);
    // Serialized field.
    CameraVariable* _cameraVariable = nullptr;

protected:
    void Start() override;
};

}  // namespace Project
