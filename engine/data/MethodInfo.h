#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Handle.h"

class Object;

// The argument a method called by a scene event takes: none, or one value of these kinds.
enum class ArgKind : std::uint8_t { None, Bool, Int, Float, String, Unsupported };

template <class A = void>
constexpr ArgKind ArgKindOf() {
    using T = std::decay_t<A>;
    return std::is_void_v<T>                ? ArgKind::None
           : std::is_same_v<T, bool>        ? ArgKind::Bool
           : std::is_same_v<T, int>         ? ArgKind::Int
           : std::is_same_v<T, float>       ? ArgKind::Float
           : std::is_same_v<T, std::string> ? ArgKind::String
                                            : ArgKind::Unsupported;
}

const char* ToString(ArgKind kind);

// A constant argument read from data: its alternative matches the method's ArgKind.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

// A method of a registered type that scene events may call. `invoke` is one small function per
// method (TypeBuilder::Method<&C::F> makes it from the template argument); `argument` points to a
// value of the method's argument type (ignored when it takes none).
struct MethodInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    void (*invoke)(Object& target, const void* argument) = nullptr;
};

// One persistent call of a scene event, resolved at load time: the target (an object, a component
// or an asset), the method, and either a constant or the event's own argument.
struct ResolvedCall {
    Handle<Object> target;
    const MethodInfo* method = nullptr;
    MethodArg constant;
    bool eventArgument = false;
    std::string description;  // "Object/Path.Type.Method" for logs and tools

    // Calls the method with the constant, or with `eventValue` (a value of the event's argument
    // type) when the call passes the event's own argument. A dead target is skipped.
    void Invoke(const void* eventValue) const;
};
