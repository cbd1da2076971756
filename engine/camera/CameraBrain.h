#pragma once

#include <utility>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/DefaultBlendSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/HandlerList.h"

class VirtualCameraBase;

// Sits on the real camera's object and makes the camera show the highest-priority live top-level
// virtual camera (ties: the one that became live last), blending to a new one by the default
// blend. It runs at FrameStep::CameraBrain, after LateUpdate, in game time (a time scale of zero
// freezes blends) or, with `_ignoreTimeScale`, in unscaled time; a blend of d seconds ends in the
// frame where a routine's wait of d (of the same time) begun in its first frame ends. It writes the
// object's transform and, when the object has a Camera, its field of view and orthographic size.
// With no live virtual camera the camera stays where it is.
class CameraBrain : public Component, public DefaultBlendSettings {
public:
    static void Describe(TypeBuilder<CameraBrain>& type);
    CameraBrain() = default;
    // A copy keeps the default blend and starts showing from scratch.
    CameraBrain(const CameraBrain& other)
        : Component(other), DefaultBlendSettings(other), _ignoreTimeScale(other._ignoreTimeScale) {}

    // Raised in the camera-brain step of the frame in which a blend reaches its end: the brain's
    // own, or one inside the live camera (a state-driven camera between its members). A blend cut
    // short by another change does not raise it.
    HandlerList<> EventBlendFinished;

    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    VirtualCameraBase* ActiveVirtualCamera() const { return _blender.activeCamera(); }
    bool IsBlending() const { return _blender.IsBlending(); }
    // Seconds since the running blend started (0 when none runs).
    float blendElapsed() const { return _blender.IsBlending() ? _blender.blendElapsed() : 0.0f; }

    // The top-level live camera that should show now.
    VirtualCameraBase* ChooseLiveCamera() const;
    // One frame of the brain (what the camera system calls), on its time base.
    void UpdateBrain();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _ignoreTimeScale = false;
    CameraBlender _blender;
};
