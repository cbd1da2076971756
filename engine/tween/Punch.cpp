/*
 * Computes a punch's offset from the elapsed time alone, keeping nothing between calls.
 * PunchOffset walks the segments from the start to the one holding `elapsed`, then eases between
 * its two ends, which SegmentEnd supplies.
 */
#include "engine/tween/Punch.h"

#include <algorithm>

namespace {

// With n = 4 and elasticity 0.5 the ends are the punch times 1, -0.375, 0.5 and 0.
glm::vec3 SegmentEnd(glm::vec3 punch, int k, int n, float elasticity) {
    if (k == 0) {
        return punch;
    }
    if (k >= n - 1) {
        return glm::vec3(0.0f);
    }
    // Shortening the vector to L - k*L/n is scaling it by 1 - k/n.
    glm::vec3 end = punch * (1.0f - static_cast<float>(k) / static_cast<float>(n));
    if (k % 2 == 1) {
        end *= -elasticity;
    }
    return end;
}

}  // namespace

glm::vec3 PunchOffset(glm::vec3 punch, int vibrato, float elasticity, float duration, float elapsed,
                      Ease ease) {
    if (duration <= 0.0f || elapsed >= duration) {
        return glm::vec3(0.0f);
    }
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // The divisor is 1 + 2 + ... + n: for n = 4 over 1 second the unit is 0.1, and the segments
    // last 0.1, 0.2, 0.3 and 0.4.
    const float unit = duration / (static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f);
    glm::vec3 begin(0.0f);
    float segmentStart = 0.0f;
    for (int k = 0; k < n; ++k) {
        const float length = unit * static_cast<float>(k + 1);
        const glm::vec3 end = SegmentEnd(punch, k, n, elasticity);
        // The last segment also takes times that rounding leaves past the summed lengths.
        if (elapsed < segmentStart + length || k == n - 1) {
            const float t = std::clamp((elapsed - segmentStart) / length, 0.0f, 1.0f);
            return begin + (end - begin) * EaseValue(ease, t);
        }
        begin = end;
        segmentStart += length;
    }
    return glm::vec3(0.0f);
}
