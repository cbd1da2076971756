#pragma once

#include <cstdint>
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/EnumNames.h"

// The blend styles of the virtual cameras, by number as the dialogue scripts may give them.
// Cut switches at once; the others move from the old shot to the new over the blend's time along
// their curve of progress (0 at the start, 1 at the end):
//   EaseInOut  3t^2 - 2t^3 (slow start, slow end)    Linear  t
//   EaseIn     t^2 (slow start)                       HardIn  t^3 (slower start, sharper end)
//   EaseOut    1 - (1-t)^2 (slow end)                 HardOut 1 - (1-t)^3 (sharp start, slower end)
//   Custom     the blend's own curve, read over 0..1 (a curve with no keys blends linearly)
enum class CameraBlendStyle : std::uint8_t {
    Cut,
    EaseInOut,
    EaseIn,
    EaseOut,
    HardIn,
    HardOut,
    Linear,
    Custom
};
PACTUM_ENUM_NAMES(CameraBlendStyle, "CameraBlendStyle", Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut,
                  Linear, Custom);

// How to go from one shot to the next: a style and a time in seconds.
struct CameraBlendDefinition {
    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle blendStyle, float seconds, AnimationCurve curve = {})
        : style(blendStyle), time(seconds), customCurve(std::move(curve)) {}

    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;           // seconds
    AnimationCurve customCurve;  // for Custom: progress 0..1 in, weight out (clamped to 0..1)

    // True when this blend takes no time (a cut, or a duration of zero or less).
    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0.0f; }
    // The weight of the new shot at `progress` (0..1 of the blend's time).
    float Weight(float progress) const;
};
