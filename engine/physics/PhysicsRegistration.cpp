/*
 * Ties physics to content data: it registers the component types by name and reads a LayerMask
 * field from JSON. The reader takes either a whole number or a list of layer names, and writes the
 * field only once the entire value has proved valid, so a failed read leaves the old mask in
 * place.
 */
#include "engine/physics/PhysicsRegistration.h"

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // Collider has a pure virtual WorldShape, so no instance of it can be created.
    registry.AddAbstract<Collider>("Collider");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<PlaneCollider>("PlaneCollider");
    registry.Add<Rigidbody>("Rigidbody");
}

const char* const FieldCodec<LayerMask>::kDescription = "a list of layer names or a whole number";

bool FieldCodec<LayerMask>::Read(void* field, const nlohmann::json& value, FieldReader& reader) {
    auto& mask = *static_cast<LayerMask*>(field);
    if (value.is_number_integer()) {
        const std::optional<std::int64_t> number =
            IntegerIn(value, 0, std::numeric_limits<std::uint32_t>::max());
        if (!number) {
            reader.Error("the number " + value.dump() + " is not a layer mask (0 to 4294967295)");
            return false;
        }
        mask.value = static_cast<std::uint32_t>(*number);
        return true;
    }
    if (!value.is_array()) {
        reader.WrongType(value, kDescription);
        return false;
    }
    std::uint32_t bits = 0;
    for (const nlohmann::json& name : value) {
        if (!name.is_string()) {
            reader.WrongType(name, "a layer name");
            return false;
        }
        const int layer = LayerMask::NameToLayer(name.get_ref<const std::string&>());
        // Unlike GetMask, which skips unknown names, one unknown name fails the whole read.
        if (layer < 0) {
            reader.Error("no layer is named " + name.dump());
            return false;
        }
        // ["Default", "Water"] gives 1 | 16 = 17; a repeated name changes nothing.
        bits |= 1u << static_cast<unsigned>(layer);
    }
    mask.value = bits;
    return true;
}
