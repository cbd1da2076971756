/*
 * Registers a virtual camera with the engine's CameraSystem while it is enabled, and finds its
 * group through the parent object.
 */
#include "engine/camera/VirtualCameraBase.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"

StateDrivenCamera* VirtualCameraBase::parentGroup() const {
    GameObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<StateDrivenCamera>() : nullptr;
}

void VirtualCameraBase::OnEnable() {
    // Each enabling stores a new number, so among equal priorities a camera that is re-enabled
    // counts as the latest.
    _activation = gameObject().scene().engine().Module<CameraSystem>().AddVirtualCamera(*this);
}

void VirtualCameraBase::OnDisable() {
    gameObject().scene().engine().Module<CameraSystem>().RemoveVirtualCamera(*this);
}

void VirtualCameraBase::Describe(TypeBuilder<VirtualCameraBase>& type) {
    type.PACTUM_FIELD(_priority).PACTUM_METHOD(SetPriority);
}
