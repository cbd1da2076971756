/*
 * Keeps the described types in a deque and finds them by content name, by C++ type or from a live
 * object. Building the registry runs RegisterDataTypes through Use, and AddInfo files an entry in
 * both _types and _byType. OnCopied works from those entries: it looks up the type of a copied
 * component and lets its fields re-point their handles.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

void RegisterDataTypes(TypeRegistry& registry);

namespace {

// The last entry named `name`, so that a later description replaces an earlier one; or null.
template <class Entries>
auto FindLast(const Entries& entries, std::string_view name) -> decltype(&entries.back()) {
    const auto it =
        std::find_if(entries.rbegin(), entries.rend(), [&](const auto& entry) { return entry.name == name; });
    return it != entries.rend() ? &*it : nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindLast(fields, fieldName);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    return FindLast(methods, methodName);
}

TypeRegistry::TypeRegistry(Engine& /*engine*/) {
    Use(&RegisterDataTypes);
}

void TypeRegistry::Use(void (*registration)(TypeRegistry&)) {
    if (std::find(_used.begin(), _used.end(), registration) != _used.end()) {
        return;
    }
    // Noted before the call, so a registration that leads back to itself through Use returns at
    // the check above.
    _used.push_back(registration);
    registration(*this);
}

TypeInfo& TypeRegistry::AddInfo(std::string name, TypeKind kind, std::type_index type,
                                bool (*isInstance)(const Object&)) {
    if (Find(name) != nullptr) {
        Log::Error("Data: the type name '" + name + "' is registered twice; the later one is used");
    }
    // A deque does not move its entries when it grows at the end, so the pointer kept in _byType
    // and the reference returned stay valid.
    TypeInfo& info = _types.emplace_back();
    info.name = std::move(name);
    info.kind = kind;
    info.type = type;
    info.isInstance = isInstance;
    _byType[type] = &info;
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    return FindLast(_types, name);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = _byType.find(type);
    return it != _byType.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(object)))) {
        return exact;
    }
    // An unregistered subclass: the last registered type it is an instance of.
    for (auto it = _types.rbegin(); it != _types.rend(); ++it) {
        // Records are registered with IsNever, so this scan passes over them.
        if (it->isInstance(object)) {
            return &*it;
        }
    }
    return nullptr;
}

void TypeRegistry::OnCopied(GameObject& copy, const ObjectRemap& remap) {
    for (const auto& component : copy.components()) {
        if (const TypeInfo* type = TypeOf(*component)) {
            Guarded(component.get(), [&] {
                for (const FieldInfo& field : type->fields) {
                    // The field accessors turn the void* back into an Object*, so it must start as
                    // one: a pointer to another class of the same object could hold a different
                    // address.
                    field.Remap(static_cast<Object*>(component.get()), remap, *this);
                }
            });
        }
    }
    for (const auto& child : copy.children()) {
        OnCopied(*child, remap);
    }
}
