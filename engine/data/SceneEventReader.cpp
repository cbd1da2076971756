#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"
#include "engine/data/NameHints.h"
#include "engine/data/TypeRegistry.h"

// The calls of a scene event as content writes them, resolved against the registry's methods.

using nlohmann::json;

const char* ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Unsupported:
            break;
    }
    return "a value scene events cannot pass";
}

void ResolvedCall::InvokeWithConstant() const {
    Object* object = target.Get();
    if (object == nullptr || method == nullptr) {
        return;
    }
    std::visit(
        [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                method->invoke(*object, nullptr);
            } else {
                method->invoke(*object, &value);
            }
        },
        constant);
}

namespace codec_detail {

namespace {

bool ReadConstant(const json& value, ArgKind kind, MethodArg& out) {
    switch (kind) {
        case ArgKind::Bool:
            if (value.is_boolean()) {
                out = value.get<bool>();
                return true;
            }
            return false;
        case ArgKind::Int:
            if (const auto number =
                    IntegerIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
                out = static_cast<int>(*number);
                return true;
            }
            return false;
        case ArgKind::Float:
            if (const std::optional<float> number = SingleOf(value)) {
                out = *number;
                return true;
            }
            return false;
        case ArgKind::String:
            if (value.is_string()) {
                out = value.get<std::string>();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// One call: {"object": path, "component": type, "method": name} or {"asset": name, "method": name},
// with "argument": constant or "eventArgument": true.
bool ReadCall(const json& entry, FieldReader& reader, ArgKind eventArgument, ResolvedCall& call) {
    if (!entry.is_object()) {
        reader.WrongType(entry, "a call {\"object\" or \"asset\", \"method\", ...}");
        return false;
    }
    for (const auto& [key, ignored] : entry.items()) {
        if (key != "object" && key != "component" && key != "asset" && key != "method" && key != "argument" &&
            key != "eventArgument") {
            reader.Error("unknown key '" + key + "' in a call");
            return false;
        }
    }
    const auto method = entry.find("method");
    if (method == entry.end() || !method->is_string()) {
        reader.Error("a call needs a \"method\" name");
        return false;
    }
    const auto& methodName = method->get_ref<const std::string&>();
    TypeRegistry& registry = reader.registry();
    Object* target = nullptr;
    const TypeInfo* type = nullptr;
    std::string where;
    if (const auto asset = entry.find("asset"); asset != entry.end()) {
        bool ok = true;
        target = ReadAsset(
            *asset, reader, [](const Object&) { return true; }, typeid(void), ok);
        if (!ok || target == nullptr) {
            if (ok) {
                reader.Error("a call needs a target asset");
            }
            return false;
        }
        type = registry.TypeOf(*target);
        where = asset->get<std::string>();
    } else if (const auto object = entry.find("object"); object != entry.end()) {
        bool ok = true;
        Object* found = ReadReference(
            *object, reader, [](const Object&) { return true; }, typeid(GameObject), ok);
        if (!ok || found == nullptr) {
            if (ok) {
                reader.Error("a call needs a target object");
            }
            return false;
        }
        auto& gameObject = static_cast<GameObject&>(*found);
        where = object->get<std::string>();
        if (const auto component = entry.find("component"); component != entry.end()) {
            if (!component->is_string()) {
                reader.WrongType(*component, "a component type name");
                return false;
            }
            const auto& typeName = component->get_ref<const std::string&>();
            type = registry.Find(typeName);
            if (type == nullptr) {
                reader.Error("unknown component type '" + typeName + "'" +
                             TypeHint(registry, typeName, TypeKind::Component));
                return false;
            }
            for (const auto& candidate : gameObject.components()) {
                if (type->isInstance(*candidate)) {
                    target = candidate.get();
                    break;
                }
            }
            if (target == nullptr) {
                reader.Error("the object '" + where + "' has no " + typeName + " component");
                return false;
            }
            where += "." + typeName;
        } else {
            target = &gameObject;
            type = registry.Find(typeid(GameObject));
        }
    } else {
        reader.Error("a call needs an \"object\" or an \"asset\" target");
        return false;
    }
    const MethodInfo* info = type != nullptr ? type->FindMethod(methodName) : nullptr;
    if (info == nullptr) {
        reader.Error("no method '" + methodName + "' on " + (type != nullptr ? type->name : where) +
                     " that scene events may call" + (type != nullptr ? MethodHint(*type, methodName) : ""));
        return false;
    }
    call.target = Handle<Object>(target);
    call.method = info;
    call.description = where + "." + methodName;
    const auto argument = entry.find("argument");
    const auto fromEvent = entry.find("eventArgument");
    const bool useEvent = fromEvent != entry.end() && fromEvent->is_boolean() && fromEvent->get<bool>();
    if (info->argument == ArgKind::None) {
        if (argument != entry.end() || useEvent) {
            reader.Error("the method '" + methodName + "' takes no argument");
            return false;
        }
        return true;
    }
    if (useEvent) {
        if (argument != entry.end()) {
            reader.Error("a call takes either \"argument\" or \"eventArgument\", not both");
            return false;
        }
        if (eventArgument != info->argument) {
            reader.Error(std::string("the method '") + methodName + "' takes " + ToString(info->argument) +
                         " but the event passes " + ToString(eventArgument));
            return false;
        }
        call.eventArgument = true;
        return true;
    }
    if (argument == entry.end()) {
        reader.Error(std::string("the method '") + methodName + "' takes " + ToString(info->argument) +
                     ": give \"argument\" or \"eventArgument\": true");
        return false;
    }
    if (!ReadConstant(*argument, info->argument, call.constant)) {
        reader.WrongType(*argument, ToString(info->argument));
        return false;
    }
    return true;
}

}  // namespace

bool ReadCalls(const json& value, FieldReader& reader, ArgKind eventArgument,
               std::vector<ResolvedCall>& calls) {
    if (!value.is_array()) {
        reader.WrongType(value, "a list of calls");
        return false;
    }
    const std::string label = reader.field();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        reader.SetField(label + "[" + std::to_string(i) + "]");
        ResolvedCall call;
        if (ReadCall(value[i], reader, eventArgument, call)) {
            calls.push_back(std::move(call));
        } else {
            ok = false;
        }
    }
    reader.SetField(label);
    return ok;
}

}  // namespace codec_detail
