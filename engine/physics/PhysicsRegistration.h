#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldType.h"
#include "engine/physics/LayerMask.h"

class TypeRegistry;

// Registers the physics module's components that content files name: the colliders and the
// rigid body.
void RegisterPhysicsTypes(TypeRegistry& registry);

// A layer mask in content: a list of layer names (["Default", "Water"]; [] is no layer) or the mask
// as a number. Include this header wherever a LayerMask field or property is registered, so that
// the field is not taken for a record.
template <>
struct FieldCodec<LayerMask> {
    static const char* const kDescription;
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader);
};
