/*
 * Lets an animation curve be loaded from JSON: RecordMembers ties a key's JSON names to Keyframe
 * members, and the codec reads a list of keys and builds the curve from it.
 */
#include "game/world/CurveField.h"

#include <vector>

#include "game/world/RecordField.h"

std::span<const RecordMember> RecordMembers(const Keyframe*) {
    // Static because the returned span only points at the array.
    static const RecordMember members[] = {
        RecordMember::Of<&Keyframe::time>("time"),
        RecordMember::Of<&Keyframe::value>("value"),
        RecordMember::Of<&Keyframe::inTangent>("inTangent"),
        RecordMember::Of<&Keyframe::outTangent>("outTangent"),
    };
    return members;
}

const char* const FieldCodec<AnimationCurve>::kDescription = "a list of keys";

bool FieldCodec<AnimationCurve>::Read(void* field, const nlohmann::json& value, FieldReader& reader) {
    // A local list, so a failed read leaves the curve field untouched.
    std::vector<Keyframe> keys;
    if (!FieldTypeOf<std::vector<Keyframe>>().read(&keys, value, reader)) {
        return false;
    }
    *static_cast<AnimationCurve*>(field) = AnimationCurve(keys);
    return true;
}
