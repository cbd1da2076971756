/*
 * Shapes a blend's progress into the new shot's weight and mixes two camera shots by such a
 * weight.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/camera/CameraState.h"
#include "engine/core/Numbers.h"

float CameraBlendDefinition::Weight(float progress) const {
    const float t = Clamp01(progress);
    const float u = 1.0f - t;
    switch (style) {
        case CameraBlendStyle::Cut:
            // A cut has full weight even at progress 0, so nothing of the old shot shows.
            return 1.0f;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - u * u;
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut:
            return 1.0f - u * u * u;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::Custom:
            // A curve value above 1 or below 0 is clamped, so the weight cannot overshoot either
            // shot.
            return customCurve.length() > 0 ? Clamp01(customCurve.Evaluate(t)) : t;
    }
    return t;
}

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float weight) {
    CameraState out;
    out.position = from.position + (to.position - from.position) * weight;
    // q and -q are the same rotation; slerp flips one when their dot product is negative, which
    // keeps the turn short.
    out.rotation = glm::slerp(from.rotation, to.rotation, weight);
    out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight;
    out.orthographicSize = from.orthographicSize + (to.orthographicSize - from.orthographicSize) * weight;
    return out;
}
