/*
 * Walks the keys present in a JSON record and passes each value to the matching part's own reader,
 * carrying on after a failure so that one pass can report several problems.
 */
#include "game/levels/RecordFields.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/FieldReader.h"
#include "engine/data/FieldType.h"

bool ReadRecordFields(const nlohmann::json& value, FieldReader& reader, std::string_view description,
                      std::initializer_list<RecordField> fields) {
    if (!value.is_object()) {
        reader.WrongType(value, description);
        return false;
    }
    // Kept to restore the reader's label: "_reference" becomes "_reference._variable" for the
    // part, then "_reference" again.
    const std::string label = reader.field();
    bool ok = true;
    for (const auto& [key, part] : value.items()) {
        const RecordField* field = nullptr;
        for (const RecordField& candidate : fields) {
            if (candidate.name == key) {
                field = &candidate;
            }
        }
        if (field == nullptr) {
            reader.Error("unknown part '" + key + "' (" + std::string(description) + ")");
            ok = false;
            continue;
        }
        reader.SetField(label + "." + key);
        // The read comes before && so it still runs once ok is false.
        ok = field->type->read(field->address, part, reader) && ok;
        reader.SetField(label);
    }
    return ok;
}
