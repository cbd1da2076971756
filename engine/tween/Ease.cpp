/*
 * Maps the elapsed fraction of a tween to the fraction of change applied, with one stateless
 * formula per ease. Many out forms are the in form turned round, 1 - in(1 - t), while Bounce
 * starts from the out form and derives the in form from it. Apart from the sine, the in-out forms
 * are built by InOut from two half-size copies of an in curve. EaseValue picks the formula and
 * does not clamp t.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
// Overshoot of the Back eases (about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;
// Period of the Elastic eases, as a fraction of the tween; the in-out form stretches it by 1.5.
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
    // This is 2.75 squared, which makes the first arc reach exactly 1 at t = 1 / 2.75, where the
    // next one takes over.
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) {
        return kScale * t * t;
    }
    if (t < 2.0f / kSpan) {
        // Measures t from the arc's lowest point, at 1.5 / 2.75 with value 0.75. The arc's edges
        // lie 0.5 / 2.75 away and give 0.25 + 0.75 = 1, so it joins its neighbours without a jump.
        // The two later arcs work the same way with shallower dips.
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    // The ends are pinned because the power factor is still 2^-10 at t = 0, so the formula alone
    // would not start at exactly 0.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A quarter period makes the sine -1 at t = 1, so the negated product ends at 1.
    const float shift = period / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * (2.0f * kPi) / period);
}

float OutElastic(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // Here the quarter period makes the sine -1 at t = 0, where 1 * -1 + 1 gives 0.
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * kPi) / period) + 1.0f;
}

// In-out forms built from the in form: the first half eases in, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
    // The halves meet at 0.5 as long as in(1) is 1. With a square as `in`, t = 0.25 gives 0.25 *
    // 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Power(float t, int power) {
    float result = t;
    for (int i = 1; i < power; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int power) {
    return Power(t, power);
}
float OutPower(float t, int power) {
    return 1.0f - Power(1.0f - t, power);
}
float InExpo(float t) {
    // Zero needs its own case: the power gives 2^-10, about 0.001, at t = 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
float InCirc(float t) {
    // Needs t within -1 to 1; beyond that the root is of a negative number and gives NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float InBack(float t) {
    // Negative until t passes 1.70158 / 2.70158, about 0.63, which is the pull back before the
    // move; at 1 the bracket is 1.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
        case Ease::Curve:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // 1 - (1 - t)^2 multiplied out: t = 0.5 gives 0.75.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return InPower(x, 2); });
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return InPower(x, 3); });
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return InPower(x, 4); });
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return InPower(x, 5); });
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - InExpo(1.0f - t);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return 1.0f - InCirc(1.0f - t);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t);
        case Ease::InOutBack:
            return InOut(t, [](float x) {
                // InOut halves the curve and its overshoot with it. The larger constant deepens
                // the dip from about 0.1 to 0.2, so that about 0.1 is left after halving.
                constexpr float kOvershoot = kBackOvershoot * 1.525f;
                return x * x * ((kOvershoot + 1.0f) * x - kOvershoot);
            });
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            // Each half runs at double speed, so the period of 0.45 spans 0.225 of the whole
            // tween.
            return InOut(t, [](float x) { return InElastic(x, kElasticPeriod * 1.5f); });
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only by a value outside the enum, as every named ease returns above.
    return t;
}
