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
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/Asset.h"
#include "engine/data/MethodInfo.h"
#include "engine/data/SceneEvent.h"

class FieldReader;
class Prefab;
struct FieldInfo;

// The names of an enum that fields hold by name.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, std::int64_t>> values;
};

// How one C++ field type is read from JSON: one instance per type (FieldTypeOf<F>()), shared by
// every field of that type. `read` reports its own errors through the reader and returns false
// when the value was refused (the field then keeps its default). `remap` is set for types holding
// handles: after a prefab is copied, handles into the template are pointed at the copies.
// `remapIn` stands in for it in records and lists of records, whose handles are known only from
// the record's registered fields: `info` is the field being re-pointed (a list passes its own).
struct FieldType {
    const char* description = "";  // what the JSON value must be, for messages: "a number"
    bool (*read)(void* field, const nlohmann::json& value, FieldReader& reader) = nullptr;
    void (*remap)(void* field, const ObjectRemap& remap) = nullptr;
    void (*remapIn)(void* field, const FieldInfo& info, const ObjectRemap& remap) = nullptr;
};

template <class F>
const FieldType& FieldTypeOf();

// A record: a plain struct registered with TypeRegistry::RegisterType<R>(name) and its own fields,
// read from a JSON object of those fields (fields left out keep their defaults).
template <class R>
concept RecordType = std::is_class_v<R> && std::is_default_constructible_v<R> &&
                     (!std::is_base_of_v<Object, R>);

// Every record type shares these functions: the record's registered fields (FieldInfo::record) say
// what to read and which handles to re-point. A record inside a hand-written codec is not
// supported: the record is found through the registered field being read.
struct RecordCodec {
    static constexpr const char* kDescription = "an object of fields";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader);
    static constexpr bool kRemapsIn = true;  // walked only when the record has handle fields
    static void RemapIn(void* field, const FieldInfo& info, const ObjectRemap& remap);
};

// FieldCodec<F>: kDescription and Read for each supported field type. The plain types are defined
// in FieldType.cpp; the generic ones below only adapt types and call non-template FieldReader code.
// A class with no codec of its own is a record.
template <class F>
struct FieldCodec : RecordCodec {
    static_assert(RecordType<F>, "this field type cannot be serialized; see engine/data/FieldType.h");
};

// Whether F is read as a record.
template <class F>
constexpr bool kIsRecord = std::is_base_of_v<RecordCodec, FieldCodec<F>>;

#define PACTUM_PLAIN_CODEC(Type)                                                         \
    template <>                                                                          \
    struct FieldCodec<Type> {                                                            \
        static const char* const kDescription;                                           \
        static bool Read(void* field, const nlohmann::json& value, FieldReader& reader); \
    }
PACTUM_PLAIN_CODEC(bool);
PACTUM_PLAIN_CODEC(int);
PACTUM_PLAIN_CODEC(float);
PACTUM_PLAIN_CODEC(std::string);
PACTUM_PLAIN_CODEC(glm::vec2);
PACTUM_PLAIN_CODEC(glm::vec3);
PACTUM_PLAIN_CODEC(glm::vec4);
PACTUM_PLAIN_CODEC(Color);
PACTUM_PLAIN_CODEC(glm::quat);  // Euler angles in degrees, [x, y, z], as the transform applies them
#undef PACTUM_PLAIN_CODEC

// For a type content writes as another field type `As` (a curve as its list of keys): a codec
// derived from ReadAsCodec<F, As> (giving its own kDescription) reads an `As`, then sets the field
// to F(std::move(as)); a refused value leaves the field as it was. Records and enums inside `As`
// are found as for a field of type `As`, so `As` may be a record or a list of records. F must hold
// no handles: a prefab copy does not re-point anything in it.
template <class F, class As>
struct ReadAsCodec {
    using ReadAs = As;
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        As read{};
        if (!FieldTypeOf<As>().read(&read, value, reader)) {
            return false;
        }
        *static_cast<F*>(field) = F(std::move(read));
        return true;
    }
};

// F itself, or the element of a list.
template <class F>
struct ElementOfImpl {
    using Type = F;
};
template <class F>
struct ElementOfImpl<std::vector<F>> {
    using Type = F;
};
template <class F>
using ElementOf = typename ElementOfImpl<F>::Type;

// The enum type inside F (F itself or the element of a list), or void.
template <class F>
using EnumOf = std::conditional_t<std::is_enum_v<ElementOf<F>>, ElementOf<F>, void>;

// Whether fields of type F hold handles that a prefab copy must re-point (FieldCodec<F>::kRemaps),
// and whether they may, as records do (FieldCodec<F>::kRemapsIn).
template <class F>
constexpr bool HasRemap() {
    if constexpr (requires { FieldCodec<F>::kRemaps; }) {
        return FieldCodec<F>::kRemaps;
    } else {
        return false;
    }
}
template <class F>
constexpr bool HasRemapIn() {
    if constexpr (requires { FieldCodec<F>::kRemapsIn; }) {
        return FieldCodec<F>::kRemapsIn;
    } else {
        return false;
    }
}

// Non-template parts of the generic codecs, in FieldReader.cpp.
namespace field_detail {
bool ReadEnum(const nlohmann::json& value, FieldReader& reader, std::int64_t& out);
Object* ReadReference(const nlohmann::json& value, FieldReader& reader, Object* (*pick)(GameObject&),
                      std::type_index type, bool& ok);
Object* ReadAsset(const nlohmann::json& value, FieldReader& reader, bool (*isInstance)(const Object&),
                  std::type_index type, bool& ok);
Prefab* ReadPrefab(const nlohmann::json& value, FieldReader& reader, bool& ok);
bool ReadList(const nlohmann::json& value, FieldReader& reader, void* list,
              void* (*resize)(void* list, std::size_t count), std::size_t elementSize,
              const FieldType& element);
bool ReadCalls(const nlohmann::json& value, FieldReader& reader, ArgKind eventArgument,
               std::vector<ResolvedCall>& calls);
}  // namespace field_detail

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr const char* kDescription = "the name of a value";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        std::int64_t number = 0;
        if (!field_detail::ReadEnum(value, reader, number)) {
            return false;
        }
        *static_cast<E*>(field) = static_cast<E>(number);
        return true;
    }
};

// A handle to an object or component of the same file, by object path ("Root/Child"); for a
// component type, the first component of that type on the object.
template <class T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* kDescription = "an object path";
    static Object* Pick(GameObject& object) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return &object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &object.transform();
        } else {
            return object.GetComponent<T>();
        }
    }
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        bool ok = true;
        Object* found = field_detail::ReadReference(value, reader, &Pick, typeid(T), ok);
        if (ok) {
            *static_cast<Handle<T>*>(field) = Handle<T>(static_cast<T*>(found));
        }
        return ok;
    }
    static constexpr bool kRemaps = true;
    static void Remap(void* field, const ObjectRemap& remap) { remap.Apply(*static_cast<Handle<T>*>(field)); }
};

// A data asset, by name. Assets live for the whole run, so a pointer is safe to keep.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> {
    static constexpr const char* kDescription = "an asset name";
    static bool IsInstance(const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        bool ok = true;
        Object* found = field_detail::ReadAsset(value, reader, &IsInstance, typeid(T), ok);
        if (ok) {
            *static_cast<T**>(field) = static_cast<T*>(static_cast<Asset*>(found));
        }
        return ok;
    }
};

// A data asset held by handle, by name (the asset's name, not an object path). Declared beside the
// object-path handle reader so that every file sees both and picks the same one.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* kDescription = "an asset name";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        T* asset = nullptr;
        if (!FieldCodec<T*>::Read(&asset, value, reader)) {
            return false;
        }
        *static_cast<Handle<T>*>(field) = Handle<T>(asset);
        return true;
    }
};

// A prefab, by name (content/prefabs/<name>.json). Prefabs live for the whole run.
template <>
struct FieldCodec<Prefab*> {
    static constexpr const char* kDescription = "a prefab name";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        bool ok = true;
        Prefab* found = field_detail::ReadPrefab(value, reader, ok);
        if (ok) {
            *static_cast<Prefab**>(field) = found;
        }
        return ok;
    }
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
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader);
    static constexpr bool kRemaps = HasRemap<F>();
    static void Remap(void* field, const ObjectRemap& remap);
    static constexpr bool kRemapsIn = HasRemapIn<F>();
    static void RemapIn(void* field, const FieldInfo& info, const ObjectRemap& remap);
};

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static_assert(sizeof...(Args) <= 1, "scene events have zero or one argument");
    static constexpr const char* kDescription = "a list of calls";
    static constexpr ArgKind EventArgument() {
        if constexpr (sizeof...(Args) == 0) {
            return ArgKind::None;
        } else {
            return ArgKindOf<Args...>();
        }
    }
    static HandlerList<Args...> MakeHandler(ResolvedCall call) {
        return HandlerList<Args...>([call = std::move(call)](Args... args) {
            if constexpr (sizeof...(Args) == 1) {
                if (call.eventArgument) {
                    if (Object* target = call.target.Get()) {
                        (call.method->invoke(*target, *call.method, &args), ...);
                    }
                    return;
                }
            }
            call.InvokeWithConstant();
        });
    }
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        std::vector<ResolvedCall> calls;
        const bool ok = field_detail::ReadCalls(value, reader, EventArgument(), calls);
        auto& event = *static_cast<SceneEvent<Args...>*>(field);
        for (ResolvedCall& call : calls) {
            HandlerList<Args...> handler = MakeHandler(call);
            event.AddPersistentCall(std::move(call), std::move(handler));
        }
        return ok;
    }
    static constexpr bool kRemaps = true;
    // A copied prefab's calls that targeted the template now target the copies.
    static void Remap(void* field, const ObjectRemap& remap) {
        auto& event = *static_cast<SceneEvent<Args...>*>(field);
        event.RebuildPersistentCalls([&](typename SceneEvent<Args...>::PersistentCall& call) {
            if (Object* copy = remap.Find(call.resolved.target.Id())) {
                call.resolved.target = Handle<Object>(copy);
                call.call = MakeHandler(call.resolved);
            }
        });
    }
};

template <class F>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        FieldType made;
        made.description = FieldCodec<F>::kDescription;
        made.read = &FieldCodec<F>::Read;
        if constexpr (HasRemap<F>()) {
            made.remap = &FieldCodec<F>::Remap;
        }
        if constexpr (HasRemapIn<F>()) {
            made.remapIn = &FieldCodec<F>::RemapIn;
        }
        return made;
    }();
    return type;
}

template <class F>
bool FieldCodec<std::vector<F>>::Read(void* field, const nlohmann::json& value, FieldReader& reader) {
    return field_detail::ReadList(value, reader, field, &Resize, sizeof(F), FieldTypeOf<F>());
}

template <class F>
void FieldCodec<std::vector<F>>::Remap(void* field, const ObjectRemap& remap) {
    for (F& item : *static_cast<std::vector<F>*>(field)) {
        FieldCodec<F>::Remap(&item, remap);
    }
}

template <class F>
void FieldCodec<std::vector<F>>::RemapIn(void* field, const FieldInfo& info, const ObjectRemap& remap) {
    for (F& item : *static_cast<std::vector<F>*>(field)) {
        FieldCodec<F>::RemapIn(&item, info, remap);
    }
}
