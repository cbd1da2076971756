#pragma once

#include <cstdint>

// The blend styles of the virtual cameras, by number as the dialogue scripts may give them.
// Cut switches at once; the others move from the old shot to the new over the blend's time along
// their curve of progress (0 at the start, 1 at the end):
//   EaseInOut  3t^2 - 2t^3 (slow start, slow end)    Linear  t
//   EaseIn     t^2 (slow start)                       HardIn  t^3 (slower start, sharper end)
//   EaseOut    1 - (1-t)^2 (slow end)                 HardOut 1 - (1-t)^3 (sharp start, slower end)
//   Custom     the blend's own curve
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

// A custom blend curve: progress 0..1 in, weight out (values outside 0..1 are clamped). A plain
// function for now; it becomes the engine's AnimationCurve once that exists.
using CameraBlendCurve = float (*)(float);

// How to go from one shot to the next: a style and a time in seconds.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;                       // seconds
    CameraBlendCurve customCurve = nullptr;  // for Custom; none blends linearly

    // True when this blend takes no time (a cut, or a duration of zero or less).
    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0.0f; }
    // The weight of the new shot at `progress` (0..1 of the blend's time).
    float Weight(float progress) const;
};
