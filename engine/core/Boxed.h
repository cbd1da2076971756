#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/ObjectId.h"

// A value of one of the few kinds the game passes around untyped: what a variable's
// GetValueAsObject() returns, what change notifications carry and what the formatter fills in.
//
// Equality: the same kind and an equal value. Kinds never convert: an Int32 1 and a Single 1 are
// different values, and so are the string "1" and the int 1. Floats, vectors and colours compare
// exactly, component by component, except that NaN equals NaN (a value always equals itself, so a
// variable holding NaN does not report a change when set to NaN again); 0 and -0 are equal.
// Objects compare by identity.
//
// Order: only Boolean (false before true), Int32, Single (NaN before every number, equal to NaN)
// and String (ordinal: byte by byte, which for UTF-8 is code point order) are orderable, and only
// against the same kind; see Compare().
class Boxed {
    // Alternatives in the order of Kind.
    using Storage = std::variant<std::monostate, bool, std::int32_t, float, std::string, glm::vec2, glm::vec3,
                                 glm::vec4, Color, ObjectId>;

public:
    enum class Kind : std::uint8_t {
        None,
        Boolean,
        Int32,
        Single,
        String,
        Vector2,
        Vector3,
        Vector4,
        Color,
        Object
    };

    Boxed() = default;
    Boxed(bool value) : _value(value) {}
    Boxed(std::int32_t value) : _value(value) {}
    Boxed(float value) : _value(value) {}
    Boxed(std::string value) : _value(std::move(value)) {}
    Boxed(std::string_view value) : _value(std::string(value)) {}
    Boxed(const char* value) : _value(std::string(value)) {}
    Boxed(glm::vec2 value) : _value(value) {}
    Boxed(glm::vec3 value) : _value(value) {}
    Boxed(glm::vec4 value) : _value(value) {}
    Boxed(Color value) : _value(value) {}
    // A none identity boxes as none: a missing object equals only none.
    Boxed(ObjectId value) : _value(value.IsNone() ? Storage() : Storage(value)) {}
    // Doubles and other integer widths are not boxed implicitly: say which kind you mean.
    Boxed(double) = delete;
    Boxed(std::int64_t) = delete;
    Boxed(std::uint32_t) = delete;
    Boxed(std::uint64_t) = delete;

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsOrderable() const;

    // The stored value, or null when the kind differs.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&_value);
    }

    // The value as text in the invariant culture: floats in the general format (the shortest text
    // that reads back as the same float: "0.5", "3", "1E+10"), bools "True"/"False", vectors
    // "(1.00, 2.00)", colours "RGBA(1.000, 0.000, 0.000, 1.000)", objects "Object(slot:generation)",
    // none "".
    std::string ToString() const;

    // Appends the value as a format item with format string `format` shows it: numbers through
    // the numeric formats (see NumberFormat.h), vectors and colours component by component with
    // it (default "F2" for vectors, "F3" for colours); strings, bools, objects and none ignore it.
    // On an error nothing is appended.
    NumberFormatResult AppendTo(std::string& out, std::string_view format, const Culture& culture) const;

    friend bool operator==(const Boxed& a, const Boxed& b);

private:
    std::variant<std::monostate, bool, std::int32_t, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                 Color, ObjectId>
        _value;
};

// The order of `a` relative to `b` (negative, zero, positive as -1, 0, 1), or nullopt when either
// is not orderable or they are of different kinds (an Int32 and a Single included).
std::optional<int> Compare(const Boxed& a, const Boxed& b);

// The kind's name as error messages show it: "None", "Boolean", "Int32", "Single", "String",
// "Vector2", "Vector3", "Vector4", "Color", "Object".
std::string_view KindName(Boxed::Kind kind);
