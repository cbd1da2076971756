#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldCodec.h"
#include "engine/data/MethodInfo.h"

class AssetDatabase;
class Asset;
class Component;
class FieldReader;
class Object;
class ObjectRemap;
class TypeRegistry;

// A serialized field of a registered type: its name, its codec, and how to reach it in an owner.
// The owner is passed as `void*`: an `Object*` for components and assets, the record itself for
// records. `address` is made by TypeBuilder::Field<&C::_x> from the member pointer.
//
// A property (TypeBuilder::Property<Get, Set>) has no address: `readProperty` reads the value into
// a copy (from the getter, or a default value) and hands it to the setter, so a component whose
// data must go through a function (an Animator's definition) can still be filled from content.
struct FieldInfo {
    std::string name;
    const FieldCodecTable* codec = nullptr;
    void* (*address)(void* owner) = nullptr;
    bool (*readProperty)(void* owner, const nlohmann::json& value, FieldReader& reader) = nullptr;
    bool IsProperty() const { return readProperty != nullptr; }
    void* AddressIn(void* owner) const { return address(owner); }
    // Reads `value` into this field of `owner`; false when the value was refused.
    bool Read(void* owner, const nlohmann::json& value, FieldReader& reader) const {
        return IsProperty() ? readProperty(owner, value, reader)
                            : codec->read(AddressIn(owner), value, reader);
    }
    // Points handles this field of `owner` holds into a copied subtree at the copies (properties
    // hold none).
    void Remap(void* owner, const ObjectRemap& remap, const TypeRegistry& registry) const {
        if (codec->remap != nullptr && !IsProperty()) {
            codec->remap(AddressIn(owner), remap, registry);
        }
    }
};

// Component: content may add it to objects. Asset: content files may create it. Record: a plain
// struct that fields hold by value. Abstract: content may name it (a scene-event target such as
// GameObject, a base such as Selectable) but not create it.
enum class TypeKind : std::uint8_t { Component, Asset, Record, Abstract };

// A type that content files may name: its factory, serialized fields and callable methods.
struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Abstract;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    Asset* (*createAsset)(AssetDatabase& database, std::string name) = nullptr;
    bool (*isInstance)(const Object& object) = nullptr;
    std::vector<FieldInfo> fields;
    std::deque<MethodInfo> methods;  // a deque: scene events keep pointers to its entries

    // The last added wins, so a type may replace a field or method its base described.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};
