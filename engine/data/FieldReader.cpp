/*
 * Walks a JSON object of field values, passes each value to the field of that name, and logs and
 * counts what is refused. ReadFields starts this for an object, and ReadEach runs the loop.
 * Messages take the file, object path and field label from the reader's state, so the label has to
 * be set before a value is read.
 */
#include "engine/data/FieldReader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/NameHints.h"
#include "engine/data/TypeRegistry.h"

using nlohmann::json;

std::string FormatContentError(std::string_view file, std::string_view objectPath, std::string_view field,
                               std::string_view message) {
    // An empty part drops its separator too: "a.json", no object path and "Mover._speed" give
    // "a.json: Mover._speed: " before the message.
    std::string line;
    for (std::string_view part : {file, objectPath, field}) {
        if (!part.empty()) {
            line.append(part);
            line.append(": ");
        }
    }
    line.append(message);
    return line;
}

std::string DescribeJson(const json& value) {
    if (value.is_number() || value.is_string()) {
        return (value.is_number() ? "the number " : "the string ") + value.dump();
    }
    if (value.is_boolean() || value.is_null()) {
        return value.dump();
    }
    return value.is_array() ? "a list" : value.is_object() ? "an object" : "an unreadable value";
}

FieldReader::FieldReader(Engine& engine, std::string file)
    : _engine(engine), _registry(engine.Module<TypeRegistry>()), _file(std::move(file)) {}

void FieldReader::Error(std::string_view message) {
    ++_errors;
    Log::Error("Data: " + FormatContentError(_file, _objectPath, _field, message));
}

void FieldReader::WrongType(const json& value, std::string_view expected) {
    Error("expects " + std::string(expected) + ", not " + DescribeJson(value));
}

void FieldReader::ReadFields(Object& target, const TypeInfo& type, const json& fields) {
    if (!fields.is_object()) {
        SetField("fields");
        WrongType(fields, "an object of field values");
        SetField({});
        return;
    }
    // The owner travels on as void*, so it has to be exactly an Object* here: code that casts it
    // back must name the same type.
    ReadEach(static_cast<Object*>(&target), type, fields, type.name);
    SetField({});
}

bool FieldReader::ReadField(Object& target, const FieldInfo& field, const json& value) {
    return field.Read(static_cast<Object*>(&target), value, *this);
}

bool FieldReader::ReadEach(void* owner, const TypeInfo& type, const json& fields, std::string prefix) {
    bool ok = true;
    for (const auto& [name, value] : fields.items()) {
        SetField(prefix + "." + name);
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) {
            Error("unknown field of " + type.name + FieldHint(type, name));
            ok = false;
            continue;
        }
        // Read stands before `&& ok` so that it still runs after an earlier refusal; the other
        // order would skip the remaining fields.
        ok = field->Read(owner, value, *this) && ok;
    }
    SetField(std::move(prefix));
    return ok;
}

std::optional<std::int64_t> IntegerIn(const json& value, std::int64_t min, std::int64_t max) {
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Large unsigned values are refused before the conversion, which would wrap them:
    // 18446744073709551615 would become -1 and could pass the range check. A number written 3.0 is
    // a floating-point value in JSON and is refused as well.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > kLargest)) {
        return std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    return number >= min && number <= max ? std::optional<std::int64_t>(number) : std::nullopt;
}

std::optional<float> SingleOf(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Compared as a double because converting an out-of-range value to float is undefined. 1e39 is
    // refused, while 0.1 passes and is rounded to float precision.
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}
