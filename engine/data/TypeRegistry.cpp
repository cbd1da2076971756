#include "engine/data/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

void RegisterDataTypes(TypeRegistry& registry);

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    // The last registered wins, so a subclass may replace a method it inherited.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name == methodName) {
            return &*it;
        }
    }
    return nullptr;
}

bool FieldInfo::HoldsHandles() const {
    // A record's own flag is read now, not when the field was registered, so a record that holds a
    // list of itself is still walked once its handle fields are known.
    return address != nullptr && (type->remap != nullptr ||
                                  (type->remapIn != nullptr && record != nullptr && record->handleFields));
}

void FieldInfo::Remap(void* owner, const ObjectRemap& remap) const {
    if (!HoldsHandles()) {
        return;
    }
    if (type->remapIn != nullptr) {
        type->remapIn(address(owner, *this), *this, remap);
    } else {
        type->remap(address(owner, *this), remap);
    }
}

TypeRegistry::TypeRegistry(Engine& /*engine*/) {
    Use(&RegisterDataTypes);
}

void TypeRegistry::Use(void (*registration)(TypeRegistry&)) {
    if (std::find(_used.begin(), _used.end(), registration) != _used.end()) {
        return;
    }
    _used.push_back(registration);
    registration(*this);
}

TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type,
                            bool (*isInstance)(const Object&)) {
    if (Find(name) != nullptr) {
        Log::Error("Data: the type name '" + name + "' is registered twice; the later one is used");
    }
    TypeInfo& info = _types.emplace_back();
    info.name = std::move(name);
    info.kind = kind;
    info.type = type;
    info.isInstance = isInstance;
    return info;
}

EnumInfo& TypeRegistry::AddEnum(std::string name, std::type_index type) {
    EnumInfo& info = _enums.emplace_back();
    info.name = std::move(name);
    info.type = type;
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto it = _types.rbegin(); it != _types.rend(); ++it) {
        if (it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (auto it = _types.rbegin(); it != _types.rend(); ++it) {
        if (it->type == type) {
            return &*it;
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(object)))) {
        return exact;
    }
    // An unregistered subclass: the last registered type it is an instance of.
    for (auto it = _types.rbegin(); it != _types.rend(); ++it) {
        if (it->isInstance(object)) {
            return &*it;
        }
    }
    return nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    for (const EnumInfo& info : _enums) {
        if (info.type == type) {
            return &info;
        }
    }
    return nullptr;
}
