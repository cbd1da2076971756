/*
 * Reads the list of calls that content gives a scene event and turns each entry into a
 * ResolvedCall, which can later run without the JSON. ReadCalls goes through the list, ReadCall
 * checks one entry, ReadTarget finds the object and its type, and ReadConstant stores a fixed
 * argument. Since ResolvedCall::Invoke passes its argument as an untyped pointer, the kinds have
 * to be matched while reading. An entry that fails is left out and the others are still read.
 */
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReader.h"
#include "engine/data/NameHints.h"
#include "engine/data/TypeRegistry.h"

// The calls of a scene event as content writes them, resolved against the registry's methods.

using nlohmann::json;

// Indexed by the enum's value, so the texts must stay in the order of ArgKind with Unsupported
// last. The assert catches a missing or extra text but not two that are swapped. Each text has to
// read well after "takes" and "the event passes".
const char* ToString(ArgKind kind) {
    static constexpr const char* kNames[] = {"no argument",    "true or false",
                                             "a whole number", "a number",
                                             "a string",       "a value scene events cannot pass"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(ArgKind::Unsupported) + 1);
    return kNames[static_cast<std::size_t>(kind)];
}

// Does nothing when the target is gone. `eventValue` is used only for calls marked eventArgument;
// otherwise the method gets the address of the value held in `constant`. The visitor takes that
// value by reference, because the address of a by-value copy would dangle before the method ran.
void ResolvedCall::Invoke(const void* eventValue) const {
    Object* object = target.Get();
    if (object == nullptr || method == nullptr) {
        return;
    }
    // A method with no argument ignores what it is handed (the constant's empty alternative).
    method->invoke(*object,
                   eventArgument
                       ? eventValue
                       : std::visit([](const auto& value) -> const void* { return &value; }, constant));
}

namespace codec_detail {

namespace {

// The type check for asset targets: it accepts whatever the asset is, as ReadTarget takes the type
// from the loaded object afterwards.
bool AnyObject(const Object& /*object*/) {
    return true;
}

// A constant argument, read as a field of its type is (with that field's messages).
template <class A>
bool ReadConstant(const json& value, FieldReader& reader, MethodArg& out) {
    // Read into a local so that `out` is untouched when the codec refuses the value.
    A read{};
    if (!CodecOf<A>().read(&read, value, reader)) {
        return false;
    }
    out = std::move(read);
    return true;
}

// The target of a call, its type and its name for logs ("Root/Lamp.Light"): {"asset": name}, or
// {"object": path} with "component": a type name (without one, the object itself).
bool ReadTarget(const json& entry, FieldReader& reader, ResolvedCall& call, const TypeInfo*& type) {
    TypeRegistry& registry = reader.registry();
    const auto asset = entry.find("asset");
    const auto object = entry.find("object");
    const auto component = entry.find("component");
    if (asset == entry.end() && object == entry.end()) {
        reader.Error("a call needs an \"object\" or an \"asset\" target");
        return false;
    }
    // An asset wins when both targets are given, and "component" is then not looked at.
    const bool isAsset = asset != entry.end();
    // The type for a target without "component": methods are then looked up on the game object
    // itself.
    type = registry.Find(typeid(GameObject));
    if (!isAsset && component != entry.end()) {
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
    }
    Object* target = nullptr;
    const bool read = isAsset ? ReadReference(*asset, reader, true, typeid(void), &AnyObject, target)
                              : ReadReference(*object, reader, false, type->type, type->isInstance, target);
    // A reference may read well and still be null, which a call cannot use, so that case gets its
    // own message.
    if (read && target == nullptr) {
        reader.Error(isAsset ? "a call needs a target asset" : "a call needs a target object");
    }
    if (!read || target == nullptr) {
        return false;
    }
    call.target = Handle<Object>(target);
    call.description = (isAsset ? asset : object)->get<std::string>();
    // An asset's type is known only once it is loaded. ReadCall copes with a null type.
    if (isAsset) {
        type = registry.TypeOf(*target);
    } else if (component != entry.end()) {
        call.description += "." + type->name;
    }
    return true;
}

// One call: a target (ReadTarget), "method": a name, and "argument": a constant or
// "eventArgument": true when the method takes an argument.
bool ReadCall(const json& entry, FieldReader& reader, ArgKind eventArgument, ResolvedCall& call) {
    if (!entry.is_object()) {
        reader.WrongType(entry, "a call {\"object\" or \"asset\", \"method\", ...}");
        return false;
    }
    // Stricter than for objects and components: an unknown key refuses the whole call instead of
    // only being reported.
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
    const TypeInfo* type = nullptr;
    if (!ReadTarget(entry, reader, call, type)) {
        return false;
    }
    // Without a type there are no methods to search, and the message then names the target by its
    // description.
    call.method = type != nullptr ? type->FindMethod(methodName) : nullptr;
    if (call.method == nullptr) {
        reader.Error("no method '" + methodName + "' on " +
                     (type != nullptr ? type->name : call.description) + " that scene events may call" +
                     (type != nullptr ? MethodHint(*type, methodName) : ""));
        return false;
    }
    const std::string takes = "the method '" + methodName + "' takes " + ToString(call.method->argument);
    // Completes the name used in logs, for example "Root/Lamp.Light" plus ".Toggle".
    call.description += "." + methodName;
    const auto argument = entry.find("argument");
    const auto fromEvent = entry.find("eventArgument");
    // Only a literal true counts. False or a value of another type is the same as leaving the key
    // out, so a method that takes an argument then needs "argument".
    call.eventArgument = fromEvent != entry.end() && fromEvent->is_boolean() && fromEvent->get<bool>();
    if (call.method->argument == ArgKind::None) {
        if (argument != entry.end() || call.eventArgument) {
            reader.Error(takes);
            return false;
        }
        return true;
    }
    // The kinds must be equal, with no conversion: an event that passes a whole number cannot feed
    // a method that takes a number, because Invoke hands over a bare pointer and the method would
    // read an int's bytes as a float.
    if (call.eventArgument) {
        if (argument != entry.end()) {
            reader.Error("a call takes either \"argument\" or \"eventArgument\", not both");
        } else if (eventArgument != call.method->argument) {
            reader.Error(takes + " but the event passes " + ToString(eventArgument));
        }
        return argument == entry.end() && eventArgument == call.method->argument;
    }
    if (argument == entry.end()) {
        reader.Error(takes + ": give \"argument\" or \"eventArgument\": true");
        return false;
    }
    // The method's kind decides which type is stored, again because Invoke passes the constant's
    // address unconverted.
    switch (call.method->argument) {
        case ArgKind::Bool:
            return ReadConstant<bool>(*argument, reader, call.constant);
        case ArgKind::Int:
            return ReadConstant<int>(*argument, reader, call.constant);
        case ArgKind::Float:
            return ReadConstant<float>(*argument, reader, call.constant);
        default:
            return ReadConstant<std::string>(*argument, reader, call.constant);
    }
}

}  // namespace

// Appends to `calls` without clearing it. If the second of three entries is bad, the other two are
// added and the result is false; an empty list gives true.
bool ReadCalls(const json& value, FieldReader& reader, ArgKind eventArgument,
               std::vector<ResolvedCall>& calls) {
    if (!value.is_array()) {
        reader.WrongType(value, "a list of calls");
        return false;
    }
    // A copy of the field name, since SetField changes it in the loop. Labels built on the current
    // name would pile up, as in "onClick[0][1]".
    const std::string label = reader.field();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        reader.SetField(label + "[" + std::to_string(i) + "]");
        // A new call for each entry, because ReadCall may have filled in the target before it
        // fails.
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
