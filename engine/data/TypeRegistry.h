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

// A serialized field of a registered type: its name, the codec of its C++ type, and where it is in
// an object. `address` is one small function per (declaring class, field type), shared by every
// field of that shape; the member pointer itself is kept as bytes in `member`.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    void* (*address)(Object& owner, const FieldInfo& field) = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    const EnumInfo* enumInfo = nullptr;  // for enum fields and lists of enums
};

enum class TypeKind : std::uint8_t { Component, Asset, Other };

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

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool HasHandleFields() const;
};

// Adds fields and methods to one registered type: returned by TypeRegistry::Register...
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info, class TypeRegistry& registry) : _info(info), _registry(registry) {}

    // A serialized field. `member` may belong to a base class of C.
    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member);

    // A method scene events may call: no argument, or one bool, int, float or string.
    template <class Owner>
    TypeBuilder& Method(std::string name, void (Owner::*method)()) {
        AddMethod<Owner, void>(std::move(name), method);
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Method(std::string name, void (Owner::*method)(A)) {
        AddMethod<Owner, std::decay_t<A>>(std::move(name), method);
        return *this;
    }

    // Copies the fields and methods of an already registered base class.
    template <class B>
    TypeBuilder& Base();

private:
    template <class Owner, class A, class M>
    void AddMethod(std::string name, M method) {
        static_assert(std::is_base_of_v<Owner, C>, "the method must belong to the type or a base");
        static_assert(sizeof(M) <= sizeof(MethodInfo{}.member), "member function pointer too large");
        MethodInfo& info = _info.methods.emplace_back();
        info.name = std::move(name);
        info.argument = ArgKindOf<A>();
        static_assert(std::is_void_v<A> || ArgKindOf<A>() != ArgKind::Unsupported,
                      "scene events pass a bool, int, float or string");
        std::memcpy(info.member, &method, sizeof(M));
        info.invoke = &InvokeMember<Owner, A, M>;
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
    // still known.
    template <class C>
    TypeBuilder<C> RegisterType(std::string name) {
        return TypeBuilder<C>(Add(std::move(name), TypeKind::Other, typeid(C), &IsInstance<C>), *this);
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

template <class Owner, class F>
void* FieldAddress(Object& owner, const FieldInfo& field) {
    F Owner::*member;
    std::memcpy(&member, field.member, sizeof(member));
    return &(static_cast<Owner&>(owner).*member);
}

}  // namespace registry_detail

template <class C>
template <class F, class Owner>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "the field must belong to the type or a base");
    static_assert(sizeof(member) <= sizeof(FieldInfo{}.member), "member pointer too large");
    FieldInfo& field = _info.fields.emplace_back();
    field.name = std::move(name);
    field.type = &FieldTypeOf<F>();
    field.address = &registry_detail::FieldAddress<Owner, F>;
    std::memcpy(field.member, &member, sizeof(member));
    if constexpr (!std::is_void_v<EnumOf<F>>) {
        field.enumInfo = _registry.FindEnum(typeid(EnumOf<F>));
    }
    return *this;
}

template <class C>
template <class B>
TypeBuilder<C>& TypeBuilder<C>::Base() {
    static_assert(std::is_base_of_v<B, C>, "Base<B>() needs a base class of the type");
    if (const TypeInfo* base = _registry.Find(typeid(B))) {
        _info.fields.insert(_info.fields.begin(), base->fields.begin(), base->fields.end());
        for (const MethodInfo& method : base->methods) {
            _info.methods.push_back(method);
        }
    }
    return *this;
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
