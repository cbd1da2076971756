#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldType.h"
#include "engine/data/MethodInfo.h"

class Component;
class Engine;
class Object;

struct TypeInfo;

// A serialized field of a registered type: its name, the codec of its C++ type, and where it is in
// its owner. The owner is passed as `void*`: an `Object*` for components and assets, the record
// itself for records. `address` is one small function per (declaring class, field type), shared by
// every field of that shape; the member pointer itself is kept as bytes in `member`.
//
// A property (TypeBuilder::Property) has no address: `readProperty` reads the value into a copy
// (taken from the getter, or a default value) and hands it to the setter, so a component whose data
// must go through a function (an Animator's definition) can still be filled from content.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    void* (*address)(void* owner, const FieldInfo& field) = nullptr;
    bool (*readProperty)(void* owner, const FieldInfo& field, const nlohmann::json& value,
                         FieldReader& reader) = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    void (*getter)() = nullptr;  // a property's functions, cast back by readProperty
    void (*setter)() = nullptr;
    const EnumInfo* enumInfo = nullptr;  // for enum fields and lists of enums
    const TypeInfo* record = nullptr;    // for record fields and lists of records

    // Whether copies of a prefab must re-point handles held in this field (properties never are).
    bool HoldsHandles() const;
    // Points the handles of this field of `owner` into a prefab's copy.
    void Remap(void* owner, const ObjectRemap& remap) const;
};

// Component: content may add it to objects. Asset: content files may create it. Record: a plain
// struct that fields hold by value. Other: a base class or engine type with no factory.
enum class TypeKind : std::uint8_t { Component, Asset, Record, Other };

// A type that content files may name: its factory, serialized fields and callable methods.
struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Other;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    Asset* (*createAsset)(AssetDatabase& database, std::string name) = nullptr;
    bool (*isInstance)(const Object& object) = nullptr;
    std::vector<FieldInfo> fields;
    std::deque<MethodInfo> methods;  // a deque: scene events keep pointers to its entries
    bool handleFields = false;       // kept up to date by TypeBuilder

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool HasHandleFields() const { return handleFields; }
};

// Adds fields and methods to one registered type: returned by TypeRegistry::Register...
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info, class TypeRegistry& registry) : _info(info), _registry(registry) {}

    // A serialized field. `member` may belong to a base class of C. A record field (or list of
    // records) needs its record type registered first, as an enum field needs its enum.
    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member);

    // A serialized value read through functions: `get` gives the value the content starts from (null:
    // a default F), `set` receives it once read, even when part of it was refused. Give F explicitly
    // so that lambdas convert: `.Property<AnimatorDefinition>("definition", get, set)`. Only for
    // components and assets. A prefab copy does not re-point handles in a property (so none may be
    // held directly; a record's are left as read).
    template <class F>
    TypeBuilder& Property(std::string name, F (*get)(const C&), void (*set)(C&, F));

    // A method scene events may call: no argument, or one bool, int, float or string.
    template <class Owner>
    TypeBuilder& Method(std::string name, void (Owner::*method)()) {
        AddMethod<Owner, void>(std::move(name), method, &InvokeMember<Owner, void, decltype(method)>);
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Method(std::string name, void (Owner::*method)(A)) {
        using Arg = std::decay_t<A>;
        AddMethod<Owner, Arg>(std::move(name), method, &InvokeMember<Owner, Arg, decltype(method)>);
        return *this;
    }
    // A method written as a function of the type, where the type's own function does not fit (it
    // returns a value, takes a string_view or more arguments): a lambda converts, and a method with
    // an argument names its type: `.Method<std::string>("SetTrigger", [](Animator& a, std::string t) {...})`.
    TypeBuilder& Method(std::string name, void (*function)(C&)) {
        AddMethod<C, void>(std::move(name), function, &InvokeFunction<C, void>);
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (*function)(C&, A)) {
        AddMethod<C, A>(std::move(name), function, &InvokeFunction<C, A>);
        return *this;
    }

    // Copies the fields and methods of an already registered base class.
    template <class B>
    TypeBuilder& Base();

private:
    template <class Owner, class A, class M>
    void AddMethod(std::string name, M method, decltype(MethodInfo::invoke) invoke) {
        static_assert(std::is_base_of_v<Object, C>, "records have no methods scene events may call");
        static_assert(std::is_base_of_v<Owner, C>, "the method must belong to the type or a base");
        static_assert(sizeof(M) <= sizeof(MethodInfo{}.member), "member function pointer too large");
        static_assert(std::is_void_v<A> || ArgKindOf<A>() != ArgKind::Unsupported,
                      "scene events pass a bool, int, float or string");
        MethodInfo& info = _info.methods.emplace_back();
        info.name = std::move(name);
        info.argument = ArgKindOf<A>();
        std::memcpy(info.member, &method, sizeof(M));
        info.invoke = invoke;
    }

    TypeInfo& _info;
    TypeRegistry& _registry;
};

// The registry of one engine: which types content files may name (components and data assets),
// with their factories, fields and methods, and the enums fields may hold by name.
//
// It is filled by registration functions, one per module or game folder (<Folder>Registration.cpp),
// called through Use() before any content is loaded; Use() runs each function once, so several
// callers (the app, a tool, a test) may ask for the same folder. Registration after loading has
// begun is not supported: loaded scene events point into the registry.
class TypeRegistry final : public EngineModule {
public:
    explicit TypeRegistry(Engine& engine);
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void Use(void (*registration)(TypeRegistry&));

    template <class C>
    TypeBuilder<C> RegisterComponent(std::string name) {
        TypeInfo& info = Add(std::move(name), TypeKind::Component, typeid(C), &IsInstance<C>);
        info.createComponent = [] {
            return MakeComponent<C>();
        };
        return TypeBuilder<C>(info, *this);
    }
    template <class C>
    TypeBuilder<C> RegisterAsset(std::string name) {
        TypeInfo& info = Add(std::move(name), TypeKind::Asset, typeid(C), &IsInstance<C>);
        info.createAsset = &CreateAsset<C>;
        return TypeBuilder<C>(info, *this);
    }
    // A type with no factory (GameObject, Transform, abstract bases) whose methods and fields are
    // still known; or a record (a plain struct, not an Object) that fields hold by value and content
    // writes as a JSON object of its fields. Register a record before the types whose fields hold it.
    template <class C>
    TypeBuilder<C> RegisterType(std::string name) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return TypeBuilder<C>(Add(std::move(name), TypeKind::Other, typeid(C), &IsInstance<C>), *this);
        } else {
            static_assert(RecordType<C>, "a record is a default-constructible struct");
            return TypeBuilder<C>(Add(std::move(name), TypeKind::Record, typeid(C), &IsNever), *this);
        }
    }
    template <class E>
    void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        EnumInfo& info = AddEnum(std::move(name), typeid(E));
        for (const auto& [valueName, value] : values) {
            info.values.emplace_back(valueName, static_cast<std::int64_t>(value));
        }
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of an object (its most derived registered class), or null.
    const TypeInfo* TypeOf(const Object& object) const;
    const EnumInfo* FindEnum(std::type_index type) const;

private:
    template <class C>
    static bool IsInstance(const Object& object) {
        return dynamic_cast<const C*>(&object) != nullptr;
    }
    static bool IsNever(const Object& /*object*/) { return false; }
    template <class C>
    static std::unique_ptr<Component> MakeComponent();
    template <class C>
    static Asset* CreateAsset(AssetDatabase& database, std::string name);

    TypeInfo& Add(std::string name, TypeKind kind, std::type_index type, bool (*isInstance)(const Object&));
    EnumInfo& AddEnum(std::string name, std::type_index type);

    std::deque<TypeInfo> _types;
    std::deque<EnumInfo> _enums;
    std::vector<void (*)(TypeRegistry&)> _used;
};

// ---- template definitions ----

namespace registry_detail {

// `owner` is an Object* for objects and the record itself for records (see FieldInfo).
template <class Holder, class Owner, class F>
void* FieldAddress(void* owner, const FieldInfo& field) {
    F Owner::*member;
    std::memcpy(&member, field.member, sizeof(member));
    if constexpr (std::is_base_of_v<Object, Holder>) {
        return &(static_cast<Owner&>(*static_cast<Object*>(owner)).*member);
    } else {
        return &(static_cast<Owner&>(*static_cast<Holder*>(owner)).*member);
    }
}

template <class C, class F>
bool ReadProperty(void* owner, const FieldInfo& field, const nlohmann::json& value, FieldReader& reader) {
    auto& target = static_cast<C&>(*static_cast<Object*>(owner));
    const auto get = reinterpret_cast<F (*)(const C&)>(field.getter);
    const auto set = reinterpret_cast<void (*)(C&, F)>(field.setter);
    F read = get != nullptr ? get(target) : F{};
    const bool ok = field.type->read(&read, value, reader);
    set(target, std::move(read));
    return ok;
}

// Fills in what the field's element type needs from the registry: the names of an enum, the fields
// of a record (for a type read as another, those of that type). Both must be registered before the
// field.
template <class F>
void Describe(FieldInfo& field, const TypeRegistry& registry);

}  // namespace registry_detail

template <class C>
template <class F, class Owner>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "the field must belong to the type or a base");
    if constexpr (std::is_base_of_v<Object, C> && !std::is_base_of_v<Object, Owner>) {
        // A field of a plain (non-object) base such as a settings mixin: reached through C, so the
        // base's offset inside C is applied.
        F C::*throughType = member;
        return Field(std::move(name), throughType);
    } else {
        static_assert(sizeof(member) <= sizeof(FieldInfo{}.member), "member pointer too large");
        // Objects share one thunk per (declaring class, field type); records one per (record, field type).
        using Holder = std::conditional_t<std::is_base_of_v<Object, C>, Owner, C>;
        FieldInfo& field = _info.fields.emplace_back();
        field.name = std::move(name);
        field.type = &FieldTypeOf<F>();
        field.address = &registry_detail::FieldAddress<Holder, Owner, F>;
        std::memcpy(field.member, &member, sizeof(member));
        registry_detail::Describe<F>(field, _registry);
        _info.handleFields = _info.handleFields || field.HoldsHandles();
        return *this;
    }
}

template <class C>
template <class F>
TypeBuilder<C>& TypeBuilder<C>::Property(std::string name, F (*get)(const C&), void (*set)(C&, F)) {
    static_assert(std::is_base_of_v<Object, C>, "record values are plain fields");
    static_assert(!HasRemap<F>(), "a property cannot hold handles: use a field");
    FieldInfo& field = _info.fields.emplace_back();
    field.name = std::move(name);
    field.type = &FieldTypeOf<F>();
    field.readProperty = &registry_detail::ReadProperty<C, F>;
    field.getter = reinterpret_cast<void (*)()>(get);
    field.setter = reinterpret_cast<void (*)()>(set);
    registry_detail::Describe<F>(field, _registry);
    return *this;
}

template <class C>
template <class B>
TypeBuilder<C>& TypeBuilder<C>::Base() {
    static_assert(std::is_base_of_v<Object, C>, "a record registers its own fields");
    static_assert(std::is_base_of_v<B, C>, "Base<B>() needs a base class of the type");
    if (const TypeInfo* base = _registry.Find(typeid(B))) {
        _info.fields.insert(_info.fields.begin(), base->fields.begin(), base->fields.end());
        _info.handleFields = _info.handleFields || base->handleFields;
        for (const MethodInfo& method : base->methods) {
            _info.methods.push_back(method);
        }
    }
    return *this;
}

template <class F>
void registry_detail::Describe(FieldInfo& field, const TypeRegistry& registry) {
    using Element = ElementOf<F>;
    if constexpr (requires { typename FieldCodec<Element>::ReadAs; }) {
        Describe<typename FieldCodec<Element>::ReadAs>(field, registry);
    } else if constexpr (std::is_enum_v<Element>) {
        field.enumInfo = registry.FindEnum(typeid(Element));
    } else if constexpr (kIsRecord<Element>) {
        field.record = registry.Find(typeid(Element));
    }
}

template <class C>
std::unique_ptr<Component> TypeRegistry::MakeComponent() {
    auto component = std::make_unique<C>();
    component->template BindType<C>();
    return component;
}

template <class C>
Asset* TypeRegistry::CreateAsset(AssetDatabase& database, std::string name) {
    return &database.template Create<C>(std::move(name));
}
