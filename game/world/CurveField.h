#pragma once

#include <span>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/FieldType.h"

struct RecordMember;

// Keys are read as {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0} (tangents default 0).
std::span<const RecordMember> RecordMembers(const Keyframe*);

// An AnimationCurve field is read as its list of keys, in any order.
template <>
struct FieldCodec<AnimationCurve> {
    static const char* const kDescription;
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader);
};
