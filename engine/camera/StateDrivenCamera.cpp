#include "engine/camera/StateDrivenCamera.h"

#include "engine/camera/CameraStateSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"

void StateDrivenCamera::AddInstruction(std::string state, VirtualCameraBase& camera) {
    _instructions.push_back({std::move(state), Handle<VirtualCameraBase>(camera)});
}

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    if (const auto* source = dynamic_cast<const CameraStateSource*>(_animatedTarget.Get())) {
        const std::string_view state = source->CurrentStateName();
        for (const Instruction& instruction : _instructions) {
            VirtualCameraBase* camera = instruction.camera.Get();
            if (instruction.state == state && camera != nullptr && camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    VirtualCameraBase* best = nullptr;
    for (const auto& child : gameObject().children()) {
        auto* camera = child->GetComponent<VirtualCameraBase>();
        if (camera == nullptr || !camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->Outranks(best)) {
            best = camera;
        }
    }
    return best;
}

CameraState StateDrivenCamera::ComputeState(float deltaTime) {
    if (!_blender.Update(LiveChild(), _defaultBlend, deltaTime)) {
        return {transform().position(), transform().rotation()};
    }
    return _blender.output();
}

void StateDrivenCamera::RemapReferences(const ObjectRemap& remap) {
    for (Instruction& instruction : _instructions) {
        remap.Apply(instruction.camera);
    }
    remap.Apply(_animatedTarget);
}
