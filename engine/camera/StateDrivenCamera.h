#pragma once

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Handle.h"

// A group of virtual cameras (its child objects) of which one is live at a time, chosen by the
// state of an animated target: each instruction names a state and the child camera shown in it.
// When the target is in a state with no instruction (or has no target), the highest-priority live
// child shows. Changes between children blend by the group's default blend. To the brain the group
// is one virtual camera with its own priority.
//
// The animated target is any component implementing CameraStateSource (the engine's animator).
class StateDrivenCamera : public VirtualCameraBase {
public:
    struct Instruction {
        std::string state;
        Handle<VirtualCameraBase> camera;
    };

    StateDrivenCamera() = default;
    StateDrivenCamera(const StateDrivenCamera&) = default;

    Component* animatedTarget() const { return _animatedTarget.Get(); }
    void SetAnimatedTarget(Component* target) { _animatedTarget = target; }
    const std::vector<Instruction>& instructions() const { return _instructions; }
    void SetInstructions(std::vector<Instruction> instructions) { _instructions = std::move(instructions); }
    void AddInstruction(std::string state, VirtualCameraBase& camera);

    const CameraBlendDefinition& DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(CameraBlendDefinition blend) { _defaultBlend = blend; }

    // The child that should show now.
    VirtualCameraBase* LiveChild() const;
    VirtualCameraBase* activeChild() const { return _blender.activeCamera(); }
    bool IsBlending() const { return _blender.IsBlending(); }

    CameraState ComputeState(float deltaTime) override;
    void RemapReferences(const ObjectRemap& remap) override;

private:
    Handle<Component> _animatedTarget;
    std::vector<Instruction> _instructions;
    CameraBlendDefinition _defaultBlend;
    CameraBlender _blender;
};
