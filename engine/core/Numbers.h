#pragma once

// Small numeric helpers for values that may come from scripts or long computations, where a NaN or
// an infinity must not travel on into a curve lookup, a size or an index.

// `value` within [0, 1]; NaN gives 0 (std::clamp would hand a NaN straight back), +inf gives 1.
constexpr float Clamp01(float value) {
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
