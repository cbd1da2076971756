/*
 * Drives the real camera's transform and lens from the virtual cameras. Each update picks the best
 * top-level virtual camera, passes it to the blender with the default blend settings and a clock
 * reading, and copies the resulting state to the object. The finished event comes last, so its
 * handlers already see the final pose.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"

void CameraBrain::OnEnable() {
    gameObject().scene().engine().Module<CameraSystem>().AddBrain(*this);
}

void CameraBrain::OnDisable() {
    gameObject().scene().engine().Module<CameraSystem>().RemoveBrain(*this);
}

VirtualCameraBase* CameraBrain::ChooseLiveCamera() const {
    VirtualCameraBase* best = nullptr;
    for (const auto& handle : gameObject().scene().engine().Module<CameraSystem>().virtualCameras()) {
        VirtualCameraBase* camera = handle.Get();
        // A camera with a parent group is passed over because it does not compete at the top
        // level; one that is disabled or gone is passed over too.
        if (camera == nullptr || !camera->isActiveAndEnabled() || camera->parentGroup() != nullptr) {
            continue;
        }
        // The first candidate is compared with null, so Outranks has to accept a null rival.
        if (camera->Outranks(best)) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::UpdateBrain() {
    const ClockReading clock = gameObject().scene().engine().time().Reading(_ignoreTimeScale);
    if (!_blender.Update(ChooseLiveCamera(), _defaultBlendStyle, _defaultBlendTime, _customBlendCurve,
                         clock)) {
        // False means no virtual camera has ever been live, so the object keeps its own pose. Once
        // one has been, Update returns true even without a live camera, and the held pose is
        // written again each frame, overriding other movement of the object.
        return;
    }
    const CameraState& state = _blender.output();
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (auto* camera = gameObject().GetComponent<Camera>()) {
        camera->SetFieldOfView(state.fieldOfView);
        camera->SetOrthographicSize(state.orthographicSize);
    }
    const VirtualCameraBase* live = _blender.activeCamera();
    // Joining both sources in one condition raises the event at most once per update, even if the
    // brain's blend and one inside the live camera end together.
    if (_blender.HasFinishedBlend() || (live != nullptr && live->HasFinishedBlend())) {
        EventBlendFinished.Invoke();
    }
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
    type.PACTUM_FIELD(_ignoreTimeScale)
        .PACTUM_FIELD(_defaultBlendStyle)
        .PACTUM_FIELD(_defaultBlendTime)
        .PACTUM_FIELD(_customBlendCurve);
}
