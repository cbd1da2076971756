#include <nlohmann/json.hpp>

#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"

// Records: plain structs that describe their own fields, found in the registry by C++ type when a
// value is read or a copy is re-pointed.

using nlohmann::json;

namespace codec_detail {

bool ReadRecord(void* record, const json& value, FieldReader& reader, std::type_index type) {
    const TypeInfo* info = reader.registry().Find(type);
    if (info == nullptr || info->kind != TypeKind::Record) {
        reader.Error("the record type of this field is not registered");
        return false;
    }
    if (!value.is_object()) {
        reader.WrongType(value, "an object of " + info->name + " fields");
        return false;
    }
    return reader.ReadEach(record, *info, value, reader.field());
}

void RemapRecord(void* record, const ObjectRemap& remap, const TypeRegistry& registry, std::type_index type) {
    const TypeInfo* info = registry.Find(type);
    if (info == nullptr) {
        return;
    }
    for (const FieldInfo& field : info->fields) {
        field.Remap(record, remap, registry);
    }
}

}  // namespace codec_detail
