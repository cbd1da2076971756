#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/data/FieldCodec.h"

// One key of an AnimationCurve: a value at a time, with the slopes (value per second) on each side.
// An infinite slope makes the curve step: it holds the left key's value up to the right key.
struct Keyframe {
    static void Describe(TypeBuilder<Keyframe>& type);
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve, as editor data gives it (roll times, typing times, blend-shape weights, easing
// profiles). Between two keys the value follows the cubic Hermite spline of their values and
// tangents; before the first key and after the last the curve holds the end values (clamped
// ends). A curve with no keys reads 0 everywhere. Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys)
        : AnimationCurve(std::span(keys.begin(), keys.size())) {}
    explicit AnimationCurve(std::span<const Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A constant value between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    // Inserts a key in time order; a key at an existing time replaces it. Returns its index.
    int AddKey(Keyframe key);
    // The time of the last key (0 for an empty curve): the curve's length when it is played once.
    float LastKeyTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    void Clear() { _keys.clear(); }
    // Copies the keys of `other`, reusing this curve's storage when it is large enough.
    void Assign(const AnimationCurve& other) { _keys.assign(other._keys.begin(), other._keys.end()); }

private:
    std::vector<Keyframe> _keys;
};

// An AnimationCurve field is read as its list of keys, in any order (the curve sorts them):
//   [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2, "outTangent": 2}]
// Tangents left out are 0; a refused list leaves the curve as it was. Keyframe is a record the
// animation module adds.
template <>
struct FieldCodec<AnimationCurve> {
    static constexpr const char* kDescription = "a list of keys";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        std::vector<Keyframe> keys;
        if (!CodecOf<std::vector<Keyframe>>().read(&keys, value, reader)) {
            return false;
        }
        *static_cast<AnimationCurve*>(field) = AnimationCurve(keys);
        return true;
    }
};
