/*
 * Fills a plain struct from a JSON object by matching each key against the struct's member table,
 * then writing through the member's address. Members with a field type use that type's reader, and
 * enum members are matched by value name. Errors are reported along the way without stopping the
 * loop, so one pass shows every bad member, and members already written keep their new values.
 */
#include "game/world/RecordField.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"

namespace record_detail {

namespace {

bool ReadEnumMember(void* field, const RecordMember& member, const nlohmann::json& value,
                    FieldReader& reader) {
    const EnumInfo* info = reader.registry().FindEnum(member.enumType);
    if (info == nullptr) {
        reader.Error("the enum of this value is not registered");
        return false;
    }
    if (value.is_string()) {
        for (const auto& [name, number] : info->values) {
            if (name == value.get_ref<const std::string&>()) {
                member.setEnum(field, number);
                return true;
            }
        }
    }
    // A value that is not a string and a name that is not registered both end here, with the known
    // names listed in the message.
    std::string known;
    for (const auto& entry : info->values) {
        known += (known.empty() ? "" : ", ") + entry.first;
    }
    reader.WrongType(value, "the name of a " + info->name + " (one of " + known + ")");
    return false;
}

}  // namespace

bool ReadRecord(void* record, const nlohmann::json& value, FieldReader& reader,
                std::span<const RecordMember> members) {
    if (!value.is_object()) {
        reader.WrongType(value, "an object of named values");
        return false;
    }
    // Kept because SetField replaces the label. Under "box", the member "center" is reported as
    // "box.center"; a nested record extends that label and puts it back before returning.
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
        void* field = found->address(record);
        const bool read = found->type != nullptr ? found->type->read(field, memberValue, reader)
                                                 : ReadEnumMember(field, *found, memberValue, reader);
        // `read` is computed first, so an earlier failure never keeps a later member from being
        // read.
        ok = read && ok;
    }
    reader.SetField(label);
    return ok;
}

void RemapRecord(void* record, const ObjectRemap& remap, std::span<const RecordMember> members) {
    for (const RecordMember& member : members) {
        // Enum members have no field type, and a type without a remap function has nothing to
        // redirect.
        if (member.type != nullptr && member.type->remap != nullptr) {
            member.type->remap(member.address(record), remap);
        }
    }
}

}  // namespace record_detail
