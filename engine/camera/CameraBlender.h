#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Handle.h"

class VirtualCameraBase;

// Follows which virtual camera is live and blends the output from the previous one to it. Used by
// the brain for the top-level cameras and by a state-driven camera for its children.
//
// - The first live camera is cut to. A change of live camera blends by the definition given with
//   that change; a cut or a zero time switches at once.
// - The blend's first frame shows the old shot; it then advances by the frame time and ends, on the
//   new shot, once its time has passed.
// - The old shot keeps moving while it is blended out as long as its camera lives; a camera that
//   is gone (or a blend interrupted by another change) is blended from where it last was.
// - With no live camera the output stays where it was.
class CameraBlender {
public:
    // One frame: `live` is the camera that should show now (or null); a change of camera blends by
    // the style, time and custom curve given, which are copied when the blend starts. Returns false
    // while there has never been a live camera (no output yet).
    bool Update(VirtualCameraBase* live, CameraBlendStyle style, float time,
                const AnimationCurve& customCurve, float deltaTime);

    const CameraState& output() const { return _output; }
    VirtualCameraBase* activeCamera() const;
    bool IsBlending() const { return _blending; }
    float blendElapsed() const { return _elapsed; }
    const CameraBlendDefinition& blend() const { return _blend; }

private:
    Handle<VirtualCameraBase> _active;
    Handle<VirtualCameraBase> _from;
    CameraState _fromState;
    CameraState _output;
    CameraBlendDefinition _blend;
    float _elapsed = 0.0f;
    bool _blending = false;
    bool _hasOutput = false;
};
