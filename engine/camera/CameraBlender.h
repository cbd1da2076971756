#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

class VirtualCameraBase;

// Follows which virtual camera is live and blends the output from the previous one to it. Used by
// the brain for the top-level cameras and by a state-driven camera for its children.
//
// - The first live camera is cut to. A change of live camera blends by the definition given with
//   that change; a cut or a zero time switches at once.
// - The blend's first frame shows the old shot. It then follows the clock it is given: a blend of
//   d seconds begun in a frame ends, showing the new shot exactly, in the frame where a routine's
//   wait of d begun in that frame ends (ClockRule in engine/core/Time.h).
// - The old shot keeps moving while it is blended out as long as its camera lives; a camera that
//   is gone (or a blend interrupted by another change) is blended from where it last was.
// - With no live camera the output stays where it was.
class CameraBlender {
public:
    // One frame: `live` is the camera that should show now (or null); a change of camera blends by
    // the style, time and custom curve given, which are copied when the blend starts. Returns false
    // while there has never been a live camera (no output yet).
    bool Update(VirtualCameraBase* live, CameraBlendStyle style, float time,
                const AnimationCurve& customCurve, const ClockReading& clock);

    const CameraState& output() const { return _output; }
    VirtualCameraBase* activeCamera() const;
    bool IsBlending() const { return _blending; }
    // Whether the last Update ended a blend by reaching its end (not by a cut or another change).
    bool HasFinishedBlend() const { return _finished; }
    float blendElapsed() const { return _elapsed; }
    const CameraBlendDefinition& blend() const { return _blend; }

private:
    Handle<VirtualCameraBase> _active;
    Handle<VirtualCameraBase> _from;
    CameraState _fromState;
    CameraState _output;
    CameraBlendDefinition _blend;
    double _start = 0.0;    // clock time at which the running blend began
    float _elapsed = 0.0f;  // seconds of the running blend, as of the last Update
    bool _blending = false;
    bool _finished = false;
    bool _hasOutput = false;
};
