#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/DefaultBlendSettings.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Animator;

// A group of virtual cameras (its child objects) of which one is live at a time, chosen by the
// state its animated target (an Animator) plays: each instruction names a state and the child
// camera shown in it.
// When the target is in a state with no instruction (or has no target), the highest-priority live
// child shows. Changes between children blend by the group's default blend. To the brain the group
// is one virtual camera with its own priority.
//
// The state is the one playing on the animator's layer `layerIndex` (0 by default).
// The instructions are two lists of the same length, states and cameras, as content gives them;
// entries beyond the shorter list are ignored (and reported when the camera wakes).
class StateDrivenCamera : public VirtualCameraBase, public DefaultBlendSettings {
public:
    static void Describe(TypeBuilder<StateDrivenCamera>& type);
    StateDrivenCamera() = default;
    // A copy keeps the target, instructions and blend and starts showing from scratch.
    StateDrivenCamera(const StateDrivenCamera& other)
        : VirtualCameraBase(other),
          DefaultBlendSettings(other),
          _animatedTarget(other._animatedTarget),
          _layerIndex(other._layerIndex),
          _instructionStates(other._instructionStates),
          _instructionCameras(other._instructionCameras) {}

    Animator* animatedTarget() const;
    void SetAnimatedTarget(Animator* target);
    int layerIndex() const { return _layerIndex; }
    void SetLayerIndex(int layer) { _layerIndex = layer; }
    // Shows `camera` while the target is in `state`.
    void AddInstruction(std::string state, VirtualCameraBase& camera);
    void ClearInstructions();
    std::size_t instructionCount() const;

    // The child that should show now.
    VirtualCameraBase* LiveChild() const;
    VirtualCameraBase* activeChild() const { return _blender.activeCamera(); }
    bool IsBlending() const { return _blender.IsBlending(); }

    CameraState ComputeState(const ClockReading& clock) override;
    bool HasFinishedBlend() const override { return _blender.HasFinishedBlend(); }

protected:
    void Awake() override;

private:
    Handle<Animator> _animatedTarget;
    int _layerIndex = 0;
    std::vector<std::string> _instructionStates;
    std::vector<Handle<VirtualCameraBase>> _instructionCameras;
    CameraBlender _blender;
};
