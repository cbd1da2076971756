#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Boxed.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

// How the reactive data assets pass, compare and box the values they hold.

// Scalars go by value, everything else (strings, vectors, handles) by const reference, so a raise
// never copies a string.
template <class T>
using Param = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

namespace value_detail {

// True while the handle's target lives. Written on the table directly so that it also works for
// handles whose target type is only declared (a variable of a camera does not need the camera).
template <class U>
bool IsAlive(const Handle<U>& handle) {
    return handle.Table() != nullptr && handle.Table()->Find(handle.Id()) != nullptr;
}

// Floats compare exactly, except that NaN equals NaN (a value always equals itself, so assigning
// NaN over NaN is not a change); 0 and -0 are equal.
inline bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace value_detail

// The equality test of every setter: the value type's own equality. Numbers, vectors and colours
// exactly, component by component; strings by content; objects by identity, where none (an empty
// handle or one whose target was destroyed) equals only none.
template <class T>
bool ValuesEqual(const T& a, const T& b) {
    return a == b;
}
inline bool ValuesEqual(float a, float b) {
    return value_detail::SameFloat(a, b);
}
inline bool ValuesEqual(const glm::vec2& a, const glm::vec2& b) {
    return value_detail::SameFloat(a.x, b.x) && value_detail::SameFloat(a.y, b.y);
}
inline bool ValuesEqual(const glm::vec3& a, const glm::vec3& b) {
    return value_detail::SameFloat(a.x, b.x) && value_detail::SameFloat(a.y, b.y) &&
           value_detail::SameFloat(a.z, b.z);
}
inline bool ValuesEqual(const Color& a, const Color& b) {
    return value_detail::SameFloat(a.r, b.r) && value_detail::SameFloat(a.g, b.g) &&
           value_detail::SameFloat(a.b, b.b) && value_detail::SameFloat(a.a, b.a);
}
template <class U>
bool ValuesEqual(const Handle<U>& a, const Handle<U>& b) {
    if (!a.IsEmpty() && !b.IsEmpty() && a.Id() == b.Id()) {
        return true;
    }
    return !value_detail::IsAlive(a) && !value_detail::IsAlive(b);
}

// The value boxed, as GetValueAsObject() returns it. An object boxes as its identity, and a
// destroyed one as none.
inline Boxed BoxValue(bool value) {
    return Boxed(value);
}
inline Boxed BoxValue(std::int32_t value) {
    return Boxed(value);
}
inline Boxed BoxValue(float value) {
    return Boxed(value);
}
inline Boxed BoxValue(const std::string& value) {
    return Boxed(value);
}
inline Boxed BoxValue(const glm::vec3& value) {
    return Boxed(value);
}
inline Boxed BoxValue(const Color& value) {
    return Boxed(value);
}
// An object held by pointer (a sprite, which lives for the whole run) boxes as its identity.
template <class U>
    requires std::is_base_of_v<Object, U>
Boxed BoxValue(const U* object) {
    return object != nullptr ? Boxed(object->Id()) : Boxed();
}
template <class U>
Boxed BoxValue(const Handle<U>& handle) {
    return value_detail::IsAlive(handle) ? Boxed(handle.Id()) : Boxed();
}
