/*
 * Turns the name of an enum value into its number, which the enum codec casts back to the enum.
 * The match is exact, case included, and a JSON number is refused even when it equals a value.
 */
#include <nlohmann/json.hpp>

#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"

using nlohmann::json;

namespace codec_detail {

bool ReadEnum(const json& value, FieldReader& reader, const EnumNames& names, std::int64_t& out) {
    if (!value.is_string()) {
        reader.WrongType(value, "the name of a " + std::string(names.typeName));
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    for (const EnumNames::Value& entry : names.values) {
        if (entry.name == text) {
            out = entry.value;
            return true;
        }
    }
    // Built only after a failed lookup, for the message; `out` stays untouched.
    std::string known;
    for (const auto& entry : names.values) {
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    }
    reader.Error("'" + text + "' is not a " + std::string(names.typeName) + " (one of " + known + ")");
    return false;
}

}  // namespace codec_detail
