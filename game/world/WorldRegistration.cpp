#include "game/world/WorldRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/world/BilllboardToCamera.h"
#include "game/world/CameraVariableSetter.h"
#include "game/world/ConstrainInBounds.h"
#include "game/world/FollowCamera.h"
#include "game/world/FollowTarget.h"
#include "game/world/LookAtCamera.h"
#include "game/world/RecordField.h"
#include "game/world/SetCameraVariable.h"

namespace {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.RegisterComponent<SetCameraVariable>("SetCameraVariable")
        .Field("_variable", &SetCameraVariable::_variable)
        .Field("_isMainCamera", &SetCameraVariable::_isMainCamera);
    registry.RegisterComponent<Project::CameraVariableSetter>("CameraVariableSetter")
        .Field("_cameraVariable", &Project::CameraVariableSetter::_cameraVariable);
    registry.RegisterComponent<FollowCamera>("FollowCamera");
    registry.RegisterComponent<Project::FollowTarget>("FollowTarget")
        .Field("target", &Project::FollowTarget::target)
        .Field("_offset", &Project::FollowTarget::_offset);
    registry.RegisterComponent<Project::LookAtCamera>("LookAtCamera")
        .Field("_camera", &Project::LookAtCamera::_camera);
    registry.RegisterComponent<BilllboardToCamera>("BilllboardToCamera")
        .Field("_camera", &BilllboardToCamera::_camera);
    registry.RegisterComponent<ConstrainInBounds>("ConstrainInBounds")
        .Field("_bounds", &ConstrainInBounds::_bounds);
}

}  // namespace

void RegisterWorldTypes(TypeRegistry& registry) {
    RegisterCameraTypes(registry);
}
