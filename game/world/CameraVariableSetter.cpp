/*
 * Hands the camera of its own object to the shared variable once, at start. CameraToPublish logs
 * when there is none, and the variable then keeps its value.
 */
#include "game/world/CameraVariableSetter.h"

#include "engine/camera/Camera.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/CameraVariable.h"
#include "game/world/CameraLookup.h"

namespace Project {

void CameraVariableSetter::Start() {
    if (_cameraVariable == nullptr) {
        return;
    }
    if (Camera* own = CameraToPublish(*this, "CameraVariableSetter")) {
        _cameraVariable->SetValue(Handle<Camera>(own));
    }
}

}  // namespace Project

void Project::CameraVariableSetter::Describe(TypeBuilder<Project::CameraVariableSetter>& type) {
    type.PACTUM_FIELD(_cameraVariable);
}
