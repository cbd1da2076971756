/*
 * Fills a list of any element type from a JSON array without knowing that type: the caller's
 * `resize` makes the room and the element's codec reads each slot in place.
 */
#include <nlohmann/json.hpp>

#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"

using nlohmann::json;

namespace codec_detail {

bool ReadList(const json& value, FieldReader& reader, void* list, void* (*resize)(void*, std::size_t),
              std::size_t elementSize, const FieldCodecTable& element) {
    if (!value.is_array()) {
        const TypeInfo* record = reader.registry().Find(element.type);
        if (record != nullptr && record->kind == TypeKind::Record) {
            reader.WrongType(value, "a list of " + record->name + " objects");
        } else {
            reader.WrongType(value, std::string("a list of ") + element.description);
        }
        return false;
    }
    // Resized once, before the loop, because `data` points into the list's storage.
    auto* data = static_cast<unsigned char*>(resize(list, value.size()));
    const std::string label = reader.field();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Errors in a field `items` name the element, as in `items[2]`, or `items[2][0]` for a
        // list inside a list.
        reader.SetField(label + "[" + std::to_string(i) + "]");
        // The read stands before `&& ok`, so elements after a bad one are still read and reported.
        ok = element.read(data + i * elementSize, value[i], reader) && ok;
    }
    reader.SetField(label);
    return ok;
}

}  // namespace codec_detail
