/*
 * Turns the camera that should be live into one output state per frame. Update first detects a
 * change of camera and starts a blend or cuts, then ends a blend whose time is over, and last
 * writes the output from the live camera alone or mixed with the old shot. The previous output is
 * kept between calls, because it is both the starting point of a new blend and what remains on
 * show when no camera is live.
 */
#include "engine/camera/CameraBlender.h"

#include "engine/camera/VirtualCameraBase.h"

VirtualCameraBase* CameraBlender::activeCamera() const {
    return _active.Get();
}

bool CameraBlender::Update(VirtualCameraBase* live, CameraBlendStyle style, float time,
                           const AnimationCurve& customCurve, const ClockReading& clock) {
    _finished = false;
    const Handle<VirtualCameraBase> liveHandle(live);
    if (!(liveHandle == _active)) {
        if (live == nullptr) {
            _active.Reset();
            // Losing the live camera drops a running blend but keeps the output, so a camera that
            // appears later blends from the held shot unless its change is a cut.
            _blending = false;
            return _hasOutput;
        }
        if (!_hasOutput || CameraBlendDefinition{style, time, {}}.IsCut()) {
            _blending = false;
        } else {
            // From the old camera if it was showing alone, else from where the interrupted blend was.
            _from = _blending ? Handle<VirtualCameraBase>() : _active;
            // Covers the cases without a usable old camera: an interrupted blend, or one whose old
            // camera is already gone, starts from this fixed state.
            _fromState = _output;
            _blend.style = style;
            _blend.time = time;
            _blend.customCurve.Assign(customCurve);  // reuses the storage of earlier blends
            _start = clock.time;
            _elapsed = 0.0f;
            _blending = true;
        }
        _active = liveHandle;
    } else if (_blending) {
        _elapsed = static_cast<float>(clock.time - _start);
    }

    if (live == nullptr) {
        return _hasOutput;
    }
    const CameraState target = live->ComputeState(clock);
    // Tested before the weight is worked out, so the final frame takes the new camera's state
    // exactly, whatever a custom curve gives at its end.
    if (_blending && ClockRule::IsOver(clock.time, _start, _blend.time)) {
        _blending = false;
        _finished = true;
        _elapsed = _blend.time;
        _from.Reset();
    }
    if (_blending) {
        if (VirtualCameraBase* from = _from.Get(); from != nullptr && from != live) {
            // Stored rather than used once, so if the old camera disappears mid-blend its last
            // computed state is still there to blend from.
            _fromState = from->ComputeState(clock);
        }
        // The division is sound because a blend starts only when IsCut is false, which requires a
        // time above zero.
        _output = CameraState::Blend(_fromState, target, _blend.Weight(_elapsed / _blend.time));
    } else {
        _output = target;
    }
    _hasOutput = true;
    return true;
}
