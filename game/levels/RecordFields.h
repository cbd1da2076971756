#pragma once

#include <initializer_list>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class FieldReader;
struct FieldType;

// One named part of a value record read from content ({"_value": 3, "_variable": "Level"}).
struct RecordField {
    std::string_view name;
    const FieldType* type = nullptr;
    void* address = nullptr;
};

// Reads a JSON object into the parts of a record; a part left out keeps its value. Reports a value
// that is not an object, an unknown part and each refused value (with "field.part" as the field),
// and returns false when anything was refused.
bool ReadRecordFields(const nlohmann::json& value, FieldReader& reader, std::string_view description,
                      std::initializer_list<RecordField> fields);
