#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "engine/data/MethodInfo.h"
#include "engine/data/SceneEvent.h"

class FieldReader;
class Prefab;
class TypeRegistry;

// How fields of one C++ type are read from content, one codec per type.
//
// FieldCodec<F> gives `kDescription` (what the JSON value must be, for messages: "a number") and
// `Read`, which reports its own errors through the reader and returns false when the value was
// refused (the field then keeps what it held). A codec for a type holding handles also gives
// `Remap`, which points handles that named the original of a copied subtree at the copies.
//
// The codecs of the engine's value types (bool, int, float, string, vectors, colour, rotation) are
// in PlainCodecs.cpp; enums, object references, assets and prefabs, lists, records and scene
// events each have their own file. A type with a codec of its own (a layer mask, a curve) declares
// the specialization in its own header (forward-declaring `template <class F> struct FieldCodec;`
// is enough), so every file that describes such a field sees it. A class with no codec is a record.
template <class F>
struct FieldCodec;

// The table of one codec, made once per type (CodecOf<F>()) and shared by every field of that type.
// `remap` is null for types that never hold handles.
struct FieldCodecTable {
    const char* description = "";
    bool (*read)(void* field, const nlohmann::json& value, FieldReader& reader) = nullptr;
    void (*remap)(void* field, const ObjectRemap& remap, const TypeRegistry& registry) = nullptr;

    // What tools that describe the content formats read (pactum-check --describe and --schema):
    // the field's C++ type (a record is found in the registry by it); for a list, its items' codec
    // and a way to reach the items; for an enum, its value names and the value a field holds.
    std::type_index type = typeid(void);
    const FieldCodecTable* (*item)() = nullptr;
    std::size_t (*count)(const void* list) = nullptr;
    const void* (*at)(const void* list, std::size_t index) = nullptr;
    const EnumNames* (*enumNames)() = nullptr;
    std::int64_t (*enumValue)(const void* field) = nullptr;
};

template <class F>
const FieldCodecTable& CodecOf();

// A record: a plain struct registered with TypeRegistry::Add<R>(name) that describes its own
// fields, read from a JSON object of those fields (fields left out keep their defaults). Its
// fields are found by type when a value is read, so registration order does not matter.
template <class R>
concept RecordType = std::is_class_v<R> && std::is_default_constructible_v<R> &&
                     (!std::is_base_of_v<Object, R>);

// The non-template parts of the generic codecs, each in its codec's file.
namespace codec_detail {
bool ReadRecord(void* record, const nlohmann::json& value, FieldReader& reader, std::type_index type);
void RemapRecord(void* record, const ObjectRemap& remap, const TypeRegistry& registry, std::type_index type);
bool ReadEnum(const nlohmann::json& value, FieldReader& reader, const EnumNames& names, std::int64_t& out);
// Sets `found` to what `value` names (null for null) and returns true, or reports and returns false:
// an asset by name, or the object at a path of the reader's scope (the object itself for GameObject,
// else its first component that `isInstance` accepts).
bool ReadReference(const nlohmann::json& value, FieldReader& reader, bool asset, std::type_index type,
                   bool (*isInstance)(const Object&), Object*& found);
bool ReadPrefab(const nlohmann::json& value, FieldReader& reader, Prefab*& found);
bool ReadList(const nlohmann::json& value, FieldReader& reader, void* list,
              void* (*resize)(void* list, std::size_t count), std::size_t elementSize,
              const FieldCodecTable& element);
bool ReadCalls(const nlohmann::json& value, FieldReader& reader, ArgKind eventArgument,
               std::vector<ResolvedCall>& calls);
}  // namespace codec_detail

template <class F>
struct FieldCodec {
    static_assert(RecordType<F>, "this field type cannot be read from content; see engine/data/FieldCodec.h");
    static constexpr const char* kDescription = "an object of fields";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        return codec_detail::ReadRecord(field, value, reader, typeid(F));
    }
    // Walks the record's described fields; those holding no handles do nothing.
    static void Remap(void* field, const ObjectRemap& remap, const TypeRegistry& registry) {
        codec_detail::RemapRecord(field, remap, registry, typeid(F));
    }
};

#define PACTUM_PLAIN_CODEC(Type, description)                                            \
    template <>                                                                          \
    struct FieldCodec<Type> {                                                            \
        static constexpr const char* kDescription = description;                         \
        static bool Read(void* field, const nlohmann::json& value, FieldReader& reader); \
    }
PACTUM_PLAIN_CODEC(bool, "true or false");
PACTUM_PLAIN_CODEC(int, "a whole number");
PACTUM_PLAIN_CODEC(float, "a number");
PACTUM_PLAIN_CODEC(std::string, "a string");
PACTUM_PLAIN_CODEC(glm::vec2, "a list of 2 numbers");
PACTUM_PLAIN_CODEC(glm::vec3, "a list of 3 numbers");
PACTUM_PLAIN_CODEC(glm::vec4, "a list of 4 numbers");
PACTUM_PLAIN_CODEC(Color, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
// [x, y, z], in the order the transform applies them
PACTUM_PLAIN_CODEC(glm::quat, "Euler angles in degrees, a list of 3 numbers");
#undef PACTUM_PLAIN_CODEC

// An enum, by the name of a value (EnumNames.h).
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static_assert(NamedEnum<E>, "content names enum values: write PACTUM_ENUM_NAMES beside the enum");
    static constexpr const char* kDescription = "the name of a value";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        std::int64_t number = 0;
        if (!codec_detail::ReadEnum(value, reader, EnumNamesOf(E{}), number)) {
            return false;
        }
        *static_cast<E*>(field) = static_cast<E>(number);
        return true;
    }
    static const EnumNames* Names() { return &EnumNamesOf(E{}); }
    static std::int64_t Value(const void* field) {
        return static_cast<std::int64_t>(*static_cast<const E*>(field));
    }
};

// A reference content writes as a string: a Handle<T> to an object or component of the same file, by
// object path ("Root/Child"; for a component type, the first component of that type on the object),
// or a data asset, held as T* or Handle<T>, by name. Assets live for the whole run, so a pointer is
// safe to keep, and a copy re-points only object-path handles.
template <class R, class T>
struct ReferenceCodec {
    static constexpr bool kAsset = std::is_base_of_v<Asset, T>;
    static constexpr const char* kDescription = kAsset ? "an asset name" : "an object path";
    static bool IsInstance(const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        Object* found = nullptr;
        if (!codec_detail::ReadReference(value, reader, kAsset, typeid(T), &IsInstance, found)) {
            return false;
        }
        *static_cast<R*>(field) = R(dynamic_cast<T*>(found));
        return true;
    }
    static void Remap(void* field, const ObjectRemap& remap, const TypeRegistry& /*registry*/)
        requires(!kAsset)
    {
        remap.Apply(*static_cast<R*>(field));
    }
};

template <class T>
struct FieldCodec<Handle<T>> : ReferenceCodec<Handle<T>, T> {};

template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> : ReferenceCodec<T*, T> {};

// A prefab, by name (content/prefabs/<name>.json). Prefabs live for the whole run.
template <>
struct FieldCodec<Prefab*> {
    static constexpr const char* kDescription = "a prefab name";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        return codec_detail::ReadPrefab(value, reader, *static_cast<Prefab**>(field));
    }
};

// Whether fields of type F may hold handles that a copy re-points.
template <class F>
constexpr bool kMayHoldHandles =
    requires(void* field, const ObjectRemap& remap, const TypeRegistry& registry) {
        FieldCodec<F>::Remap(field, remap, registry);
    };

template <class F>
struct FieldCodec<std::vector<F>> {
    static_assert(!std::is_same_v<F, bool>,
                  "use std::vector<int> or a struct: std::vector<bool> has no elements");
    static constexpr const char* kDescription = "a list";
    // Every item starts from its default, so a record item left partly unset does not keep an older
    // item's values.
    static void* Resize(void* list, std::size_t count) {
        auto& typed = *static_cast<std::vector<F>*>(list);
        typed.clear();
        typed.resize(count);
        return typed.data();
    }
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        return codec_detail::ReadList(value, reader, field, &Resize, sizeof(F), CodecOf<F>());
    }
    static const FieldCodecTable* Item() { return &CodecOf<F>(); }
    static std::size_t Count(const void* list) { return static_cast<const std::vector<F>*>(list)->size(); }
    static const void* At(const void* list, std::size_t index) {
        return &(*static_cast<const std::vector<F>*>(list))[index];
    }
    static void Remap(void* field, const ObjectRemap& remap, const TypeRegistry& registry)
        requires kMayHoldHandles<F>
    {
        for (F& item : *static_cast<std::vector<F>*>(field)) {
            FieldCodec<F>::Remap(&item, remap, registry);
        }
    }
};

// A scene event, by its list of calls (SceneEventReader.cpp).
template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static constexpr const char* kDescription = "a list of calls";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        std::vector<ResolvedCall> calls;
        const bool ok = codec_detail::ReadCalls(value, reader, ArgKindOf<Args...>(), calls);
        for (ResolvedCall& call : calls) {
            static_cast<SceneEvent<Args...>*>(field)->AddPersistentCall(std::move(call));
        }
        return ok;
    }
    static void Remap(void* field, const ObjectRemap& remap, const TypeRegistry& /*registry*/) {
        static_cast<SceneEvent<Args...>*>(field)->RepointCalls(remap);
    }
};

// A class derived from a scene event (one that only names its use, like a custom animation's
// callback event) is read and re-pointed as the scene event it is, not as a record of fields.
namespace codec_detail {
template <class... Args>
SceneEvent<Args...>* SceneEventBase(SceneEvent<Args...>*);
}  // namespace codec_detail

template <class F>
concept DerivedSceneEvent = requires(F* event) { codec_detail::SceneEventBase(event); } && !
std::is_same_v<F, std::remove_pointer_t<decltype(codec_detail::SceneEventBase(static_cast<F*>(nullptr)))>>;

template <class F>
    requires DerivedSceneEvent<F>
struct FieldCodec<F> {
    using Base = std::remove_pointer_t<decltype(codec_detail::SceneEventBase(static_cast<F*>(nullptr)))>;
    static constexpr const char* kDescription = FieldCodec<Base>::kDescription;
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        return FieldCodec<Base>::Read(static_cast<Base*>(static_cast<F*>(field)), value, reader);
    }
    static void Remap(void* field, const ObjectRemap& remap, const TypeRegistry& registry) {
        FieldCodec<Base>::Remap(static_cast<Base*>(static_cast<F*>(field)), remap, registry);
    }
};

template <class F>
const FieldCodecTable& CodecOf() {
    static const FieldCodecTable table = [] {
        FieldCodecTable made{
            .description = FieldCodec<F>::kDescription, .read = &FieldCodec<F>::Read, .type = typeid(F)};
        if constexpr (kMayHoldHandles<F>) {
            made.remap = &FieldCodec<F>::Remap;
        }
        if constexpr (requires { FieldCodec<F>::Item(); }) {
            made.item = &FieldCodec<F>::Item;
            made.count = &FieldCodec<F>::Count;
            made.at = &FieldCodec<F>::At;
        }
        if constexpr (requires { FieldCodec<F>::Names(); }) {
            made.enumNames = &FieldCodec<F>::Names;
            made.enumValue = &FieldCodec<F>::Value;
        }
        return made;
    }();
    return table;
}
