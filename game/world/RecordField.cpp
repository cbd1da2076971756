#include "game/world/RecordField.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/FieldReader.h"

namespace record_detail {

bool ReadRecord(void* record, const nlohmann::json& value, FieldReader& reader,
                std::span<const RecordMember> members) {
    if (!value.is_object()) {
        reader.WrongType(value, "an object of named values");
        return false;
    }
    const std::string label = reader.field();
    bool ok = true;
    for (const auto& [name, memberValue] : value.items()) {
        reader.SetField(label + "." + name);
        const RecordMember* found = nullptr;
        for (const RecordMember& member : members) {
            if (name == member.name) {
                found = &member;
                break;
            }
        }
        if (found == nullptr) {
            reader.Error("unknown member of this value");
            ok = false;
            continue;
        }
        ok = found->type->read(found->address(record), memberValue, reader) && ok;
    }
    reader.SetField(label);
    return ok;
}

void RemapRecord(void* record, const ObjectRemap& remap, std::span<const RecordMember> members) {
    for (const RecordMember& member : members) {
        if (member.type->remap != nullptr) {
            member.type->remap(member.address(record), remap);
        }
    }
}

}  // namespace record_detail
