#pragma once

#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/camera/CameraBlend.h"

// The default blend of whatever switches between virtual cameras (the brain on the real camera, a
// state-driven camera between its children): a style, a time in seconds and, for Custom, a curve.
// Serialized fields; a copy keeps them.
class DefaultBlendSettings {
public:
    CameraBlendStyle _defaultBlendStyle = CameraBlendStyle::EaseInOut;
    float _defaultBlendTime = 2.0f;  // seconds
    AnimationCurve _customBlendCurve;

    CameraBlendDefinition DefaultBlend() const {
        return {_defaultBlendStyle, _defaultBlendTime, _customBlendCurve};
    }
    // The style and time of the default blend; the custom curve (for Custom) stays as it is.
    void SetDefaultBlend(CameraBlendStyle style, float seconds) {
        _defaultBlendStyle = style;
        _defaultBlendTime = seconds;
    }
    const AnimationCurve& customBlendCurve() const { return _customBlendCurve; }
    void SetCustomBlendCurve(AnimationCurve curve) { _customBlendCurve = std::move(curve); }
};
