#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldType.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsRegistration.h"

#include "game/variables/BoolReference.h"
#include "game/variables/CameraReference.h"
#include "game/variables/ColorReference.h"
#include "game/variables/EmptyScriptableObjectVariable.h"
#include "game/variables/FloatReference.h"
#include "game/variables/GameObjectReference.h"
#include "game/variables/IntReference.h"
#include "game/variables/SpriteReference.h"
#include "game/variables/StringReference.h"
#include "game/variables/TransformReference.h"
#include "game/variables/Vector3Reference.h"

class FieldReader;

// How content files write the fields that are not objects of their own: references (and the
// nested levels of computing references) are JSON objects of their serialized fields,
//   "_reference": {"_value": 3}            a constant
//   "_reference": {"_variable": "Coins"}   a variable asset, by name
// a handle to a data asset is the asset's name, and a layer mask is a number (one bit per layer)
// or a list of layer names.
//
// Every registration file that registers fields of these types includes this header, so that all
// of them read the fields the same way.

// One serialized field inside a struct: its name, the codec of its type and where it is. Enum
// fields also name their enum, whose value names the registry knows.
struct StructField {
    const char* name = "";
    const FieldType* type = nullptr;
    void* (*address)(void* owner) = nullptr;
    std::type_index enumType = typeid(void);
    void (*assignEnum)(void* field, std::int64_t value) = nullptr;
};

// StructLayout<S>::Fields() lists the serialized fields of S in order; defined for every reference
// type of the game's variables (in ReferenceFields.cpp).
template <class S>
struct StructLayout;

template <class S>
concept HasStructLayout = requires { StructLayout<S>::Fields(); };

namespace struct_field_detail {
bool ReadStruct(void* owner, const nlohmann::json& value, FieldReader& reader,
                std::span<const StructField> fields);
void RemapStruct(void* owner, const ObjectRemap& remap, std::span<const StructField> fields);
}  // namespace struct_field_detail

// The field `member` of S (declared in S or a base) named `name`.
template <auto Member, class S>
StructField FieldOf(const char* name) {
    using F = std::remove_cvref_t<decltype(std::declval<S&>().*Member)>;
    StructField field;
    field.name = name;
    field.address = [](void* owner) -> void* {
        return &(static_cast<S*>(owner)->*Member);
    };
    if constexpr (std::is_enum_v<F>) {
        field.enumType = typeid(F);
        field.assignEnum = [](void* target, std::int64_t value) {
            *static_cast<F*>(target) = static_cast<F>(value);
        };
    } else {
        field.type = &FieldTypeOf<F>();
    }
    return field;
}

template <class S>
    requires HasStructLayout<S>
struct FieldCodec<S> {
    static constexpr const char* kDescription = "an object of field values";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        return struct_field_detail::ReadStruct(field, value, reader, StructLayout<S>::Fields());
    }
    static constexpr bool kRemaps = true;
    static void Remap(void* field, const ObjectRemap& remap) {
        struct_field_detail::RemapStruct(field, remap, StructLayout<S>::Fields());
    }
};

#define PACTUM_STRUCT_LAYOUT(Type)                    \
    template <>                                       \
    struct StructLayout<Type> {                       \
        static std::span<const StructField> Fields(); \
    }
PACTUM_STRUCT_LAYOUT(IntReference);
PACTUM_STRUCT_LAYOUT(BoolReference);
PACTUM_STRUCT_LAYOUT(BoolReferenceBase::DepthOne);
PACTUM_STRUCT_LAYOUT(BoolReferenceBase::DepthTwo);
PACTUM_STRUCT_LAYOUT(BoolReferenceBase::DepthSealed);
PACTUM_STRUCT_LAYOUT(FloatReference);
PACTUM_STRUCT_LAYOUT(FloatReferenceBase::DepthOne);
PACTUM_STRUCT_LAYOUT(FloatReferenceBase::DepthTwo);
PACTUM_STRUCT_LAYOUT(FloatReferenceBase::DepthSealed);
PACTUM_STRUCT_LAYOUT(StringReference);
PACTUM_STRUCT_LAYOUT(StringReference::FormatArgument);
PACTUM_STRUCT_LAYOUT(Vector3Reference);
PACTUM_STRUCT_LAYOUT(Project::Vector3Reference);
PACTUM_STRUCT_LAYOUT(ColorReference);
PACTUM_STRUCT_LAYOUT(SpriteReference);
PACTUM_STRUCT_LAYOUT(TransformReference);
PACTUM_STRUCT_LAYOUT(GameObjectReference);
PACTUM_STRUCT_LAYOUT(CameraReference);
using EmptyScriptableObjectReference =
    Reference<Handle<EmptyScriptableObject>, EmptyScriptableObjectVariable>;
PACTUM_STRUCT_LAYOUT(EmptyScriptableObjectReference);
#undef PACTUM_STRUCT_LAYOUT
