/*
 * Picks the child camera that a group shows and turns it into one shot. LiveChild chooses afresh
 * on each call, first by the animator's state, then by rank among the child objects; ComputeState
 * hands that choice to the blender together with the default blend. The blender keeps the state
 * between frames, so activeChild, IsBlending and HasFinishedBlend report what the last
 * ComputeState left there.
 */
#include "engine/camera/StateDrivenCamera.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"

void StateDrivenCamera::Awake() {
    if (_instructionStates.size() != _instructionCameras.size()) {
        Log::Error("StateDrivenCamera: the lists of instruction states and cameras differ in length (" +
                       std::to_string(_instructionStates.size()) + " and " +
                       std::to_string(_instructionCameras.size()) +
                       "); the entries without a partner are ignored",
                   this);
    }
}

Animator* StateDrivenCamera::animatedTarget() const {
    return _animatedTarget.Get();
}

void StateDrivenCamera::SetAnimatedTarget(Animator* target) {
    _animatedTarget = target;
}

void StateDrivenCamera::AddInstruction(std::string state, VirtualCameraBase& camera) {
    const std::size_t count = instructionCount();
    // Both lists are cut to the shorter length first, or the new state and camera would land at
    // different indices. With 3 states and 2 cameras the third state is dropped and the new pair
    // goes to index 2.
    _instructionStates.resize(count);
    _instructionCameras.resize(count);
    _instructionStates.push_back(std::move(state));
    _instructionCameras.emplace_back(camera);
}

void StateDrivenCamera::ClearInstructions() {
    _instructionStates.clear();
    _instructionCameras.clear();
}

std::size_t StateDrivenCamera::instructionCount() const {
    return std::min(_instructionStates.size(), _instructionCameras.size());
}

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    // The layer index is a plain field that content can set to anything, so it is checked before
    // the animator is asked.
    if (const Animator* animator = _animatedTarget.Get();
        animator != nullptr && _layerIndex >= 0 && _layerIndex < animator->layerCount()) {
        const std::string_view state = animator->GetCurrentAnimatorStateInfo(_layerIndex).name;
        for (std::size_t i = 0; i < instructionCount(); ++i) {
            VirtualCameraBase* camera = _instructionCameras[i].Get();
            // An instruction whose camera is gone or not live is passed over, so a later one for
            // the same state can still match.
            if (_instructionStates[i] == state && camera != nullptr && camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    // Also reached when the state has instructions but none of their cameras is live.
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

CameraState StateDrivenCamera::ComputeState(const ClockReading& clock) {
    if (!_blender.Update(LiveChild(), _defaultBlendStyle, _defaultBlendTime, _customBlendCurve, clock)) {
        // If Update returns false, the shot is the group's own pose, with no lens values given.
        return {transform().position(), transform().rotation()};
    }
    return _blender.output();
}

void StateDrivenCamera::Describe(TypeBuilder<StateDrivenCamera>& type) {
    type.Base<VirtualCameraBase>()
        .PACTUM_FIELD(_animatedTarget)
        .PACTUM_FIELD(_layerIndex)
        .PACTUM_FIELD(_instructionStates)
        .PACTUM_FIELD(_instructionCameras)
        .PACTUM_FIELD(_defaultBlendStyle)
        .PACTUM_FIELD(_defaultBlendTime)
        .PACTUM_FIELD(_customBlendCurve);
}
