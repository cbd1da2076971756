#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"

using nlohmann::json;

namespace {

// Reads a list of `count` numbers into `out`.
bool ReadFloats(const json& value, FieldReader& reader, const char* expected, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        reader.WrongType(value, expected);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            reader.WrongType(value, expected);
            return false;
        }
    }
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

const char* const FieldCodec<bool>::kDescription = "true or false";
bool FieldCodec<bool>::Read(void* field, const json& value, FieldReader& reader) {
    if (!value.is_boolean()) {
        reader.WrongType(value, kDescription);
        return false;
    }
    *static_cast<bool*>(field) = value.get<bool>();
    return true;
}

const char* const FieldCodec<int>::kDescription = "a whole number";
bool FieldCodec<int>::Read(void* field, const json& value, FieldReader& reader) {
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

const char* const FieldCodec<float>::kDescription = "a number";
bool FieldCodec<float>::Read(void* field, const json& value, FieldReader& reader) {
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

const char* const FieldCodec<std::string>::kDescription = "a string";
bool FieldCodec<std::string>::Read(void* field, const json& value, FieldReader& reader) {
    if (!value.is_string()) {
        reader.WrongType(value, kDescription);
        return false;
    }
    *static_cast<std::string*>(field) = value.get<std::string>();
    return true;
}

const char* const FieldCodec<glm::vec2>::kDescription = "a list of 2 numbers";
bool FieldCodec<glm::vec2>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadFloats(value, reader, kDescription, &static_cast<glm::vec2*>(field)->x, 2);
}

const char* const FieldCodec<glm::vec3>::kDescription = "a list of 3 numbers";
bool FieldCodec<glm::vec3>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadFloats(value, reader, kDescription, &static_cast<glm::vec3*>(field)->x, 3);
}

const char* const FieldCodec<glm::vec4>::kDescription = "a list of 4 numbers";
bool FieldCodec<glm::vec4>::Read(void* field, const json& value, FieldReader& reader) {
    return ReadFloats(value, reader, kDescription, &static_cast<glm::vec4*>(field)->x, 4);
}

const char* const FieldCodec<Color>::kDescription = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
bool FieldCodec<Color>::Read(void* field, const json& value, FieldReader& reader) {
    auto& color = *static_cast<Color*>(field);
    if (value.is_string()) {
        if (auto parsed = Color::FromHex(value.get_ref<const std::string&>())) {
            color = *parsed;
            return true;
        }
        reader.WrongType(value, kDescription);
        return false;
    }
    float channels[4] = {0, 0, 0, 1};
    if (value.is_array() && value.size() == 3) {
        if (!ReadFloats(value, reader, kDescription, channels, 3)) {
            return false;
        }
    } else if (!ReadFloats(value, reader, kDescription, channels, 4)) {
        return false;
    }
    color = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

const char* const FieldCodec<glm::quat>::kDescription = "Euler angles in degrees, a list of 3 numbers";
bool FieldCodec<glm::quat>::Read(void* field, const json& value, FieldReader& reader) {
    glm::vec3 degrees{0.0f};
    if (!ReadFloats(value, reader, kDescription, &degrees.x, 3)) {
        return false;
    }
    *static_cast<glm::quat*>(field) = Transform::EulerToQuaternion(degrees);
    return true;
}
