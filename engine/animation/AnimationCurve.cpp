#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) {
    _keys.reserve(keys.size());
    for (const Keyframe& key : keys) {
        // Going through AddKey lets the keys come in any order; of two at one time, the later
        // wins.
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // From (0, 0) to (2, 10) the slope is 5. Equal times give 0 instead of a division by zero.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

// Returns the key's index: adding time 2 to keys at 0, 1 and 3 gives 2, and the key at 3 moves up
// to index 3.
int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
    } else {
        at = _keys.insert(at, key);
    }
    return static_cast<int>(at - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time reads the first key (every comparison with NaN is false, and the
    // search below would run off the end of the keys).
    if (!(time > _keys.front().time)) {
        return _keys.front().value;
    }
    if (!(time < _keys.back().time)) {
        return _keys.back().value;
    }
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    if (right == _keys.begin() || right == _keys.end()) {
        return _keys.back().value;  // keys out of order: no span holds the time
    }
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis; the tangents are slopes per second, so they scale with the span.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
    type.PACTUM_FIELD(time).PACTUM_FIELD(value).PACTUM_FIELD(inTangent).PACTUM_FIELD(outTangent);
}
