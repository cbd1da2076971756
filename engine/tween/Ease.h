#pragma once

#include <cstdint>

// The standard easing curves. Each maps the elapsed fraction of a tween, 0 to 1, to the fraction
// of the change applied; Back and Elastic overshoot outside 0 to 1 on the way. A tween that is not
// given an ease uses OutQuad.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Set by Tween::SetEase(curve): the tween samples its own curve instead.
    Curve,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for `t` in [0, 1] (0 maps to 0 and 1 to 1 for every ease). Ease::Curve has no
// formula of its own and reads as linear here.
float EaseValue(Ease ease, float t);
