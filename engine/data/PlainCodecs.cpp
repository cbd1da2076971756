/*
 * Reads JSON values into fields of the basic types: flags, text, numbers, vectors, rotations and
 * colours. Each codec checks the JSON kind first, then the range where the type has one, and
 * writes the field last. A refused value is therefore reported through the FieldReader, gives
 * false and leaves the field as it was. Vectors, rotations and number-list colours share
 * ReadFloats.
 */
#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"

using nlohmann::json;

namespace {

// `value` as a T when it is of the JSON kind that `isKind` says, else refused as not `expected`.
template <class T>
bool ReadExact(void* field, const json& value, FieldReader& reader, bool isKind, const char* expected) {
    if (!isKind) {
        reader.WrongType(value, expected);
        return false;
    }
    *static_cast<T*>(field) = value.get<T>();
    return true;
}

// Reads a list of `count` numbers into `out`, which keeps its values when the list is refused.
bool ReadFloats(const json& value, FieldReader& reader, const char* expected, float* out, std::size_t count) {
    // The length must match exactly: a vec3 field refuses both [1, 2] and [1, 2, 3, 4].
    if (!value.is_array() || value.size() != count ||
        !std::all_of(value.begin(), value.end(), [](const json& item) { return item.is_number(); })) {
        reader.WrongType(value, expected);
        return false;
    }
    // Numbers gather here first, so [1, 2, 1e39] fails on its third number without changing the
    // first two in `out`. The buffer limits `count` to 4.
    float read[4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<float> number = SingleOf(value[i]);
        if (!number) {
            reader.Error("the number " + value[i].dump() +
                         " is too large for a float (at most about 3.4e38)");
            return false;
        }
        read[i] = *number;
    }
    std::copy(read, read + count, out);
    return true;
}

}  // namespace

bool FieldCodec<bool>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadExact<bool>(field, value, reader, value.is_boolean(), kDescription);
}

bool FieldCodec<std::string>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadExact<std::string>(field, value, reader, value.is_string(), kDescription);
}

bool FieldCodec<int>::Read(void* field, const json& value, FieldReader& reader) {
    // The JSON kind decides, not the value: 3.0 is parsed as a floating-point number and refused
    // here, while 2147483648 passes as an integer and fails the range check below.
    if (!value.is_number_integer()) {
        reader.WrongType(value, kDescription);
        return false;
    }
    const std::optional<std::int64_t> number =
        IntegerIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!number) {
        reader.Error("the number " + value.dump() +
                     " is out of range for a whole-number field (-2147483648 to 2147483647)");
        return false;
    }
    *static_cast<int*>(field) = static_cast<int>(*number);
    return true;
}

bool FieldCodec<float>::Read(void* field, const json& value, FieldReader& reader) {
    // Whole numbers are accepted too, so 3 may be written for 3.0.
    if (!value.is_number()) {
        reader.WrongType(value, kDescription);
        return false;
    }
    const std::optional<float> number = SingleOf(value);
    if (!number) {
        reader.Error("the number " + value.dump() + " is too large for a float field (at most about 3.4e38)");
        return false;
    }
    *static_cast<float*>(field) = *number;
    return true;
}

bool FieldCodec<glm::vec2>::Read(void* field, const json& value, FieldReader& reader) {
    // ReadFloats fills the vector through the address of `x`, relying on its components lying one
    // after another in memory; the same holds for the larger vectors.
    return ReadFloats(value, reader, kDescription, &static_cast<glm::vec2*>(field)->x, 2);
}

bool FieldCodec<glm::vec3>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadFloats(value, reader, kDescription, &static_cast<glm::vec3*>(field)->x, 3);
}

bool FieldCodec<glm::vec4>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadFloats(value, reader, kDescription, &static_cast<glm::vec4*>(field)->x, 4);
}

bool FieldCodec<glm::quat>::Read(void* field, const json& value, FieldReader& reader) {
    // Content gives a rotation as three Euler angles in degrees. They are read into a local vector
    // because the field itself holds a quaternion.
    glm::vec3 degrees{0.0f};
    if (!ReadFloats(value, reader, kDescription, &degrees.x, 3)) {
        return false;
    }
    *static_cast<glm::quat*>(field) = Transform::EulerToQuaternion(degrees);
    return true;
}

// "#RRGGBB", "#RRGGBBAA", [r, g, b] (opaque) or [r, g, b, a].
bool FieldCodec<Color>::Read(void* field, const json& value, FieldReader& reader) {
    if (value.is_string()) {
        const std::optional<Color> parsed = Color::FromHex(value.get_ref<const std::string&>());
        if (parsed) {
            *static_cast<Color*>(field) = *parsed;
        } else {
            reader.WrongType(value, kDescription);
        }
        return parsed.has_value();
    }
    // Alpha starts at 1 and ReadFloats overwrites only `count` channels, so [1, 0, 0] becomes (1,
    // 0, 0, 1).
    float channels[4] = {0, 0, 0, 1};
    // Anything but a list of three is held to four numbers, so a list of two or a value that is no
    // list is refused by ReadFloats.
    const std::size_t count = value.is_array() && value.size() == 3 ? 3 : 4;
    if (!ReadFloats(value, reader, kDescription, channels, count)) {
        return false;
    }
    *static_cast<Color*>(field) = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}
