/*
 * Compares, orders and prints boxed values by dispatching on the kind they hold. Equality and
 * Compare check that both kinds match before they read either value, so nothing is converted. Text
 * goes through AppendTo, which ToString calls with an empty format and the invariant culture. The
 * float helpers at the top give NaN a fixed place, so that equality and order agree on it.
 */
#include "engine/core/Boxed.h"

#include <charconv>
#include <cmath>

#include "engine/core/Culture.h"

namespace {

// Exact equality where NaN equals NaN, as a boxed float's own equality has it.
bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Needs only operator< of the type; for bool it puts false before true.
template <class T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int OrderFloat(float a, float b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    // NaN is settled first, since both comparisons in Order are false for it and it would come out
    // equal to every number.
    if (aNan || bNan) {
        return aNan && bNan ? 0 : (aNan ? -1 : 1);
    }
    return Order(a, b);
}

// Writes "prefix(x, y, ...)" with each value in the same number format; an empty `format` selects
// `defaultFormat`.
NumberFormatResult AppendComponents(std::string& out, std::string_view prefix, const float* values, int count,
                                    std::string_view format, std::string_view defaultFormat,
                                    const Culture& culture) {
    // Remembers the length before the prefix, so a failure at any component can cut off all that
    // was added and leave the caller's text intact.
    const std::size_t start = out.size();
    out += prefix;
    out += '(';
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += ", ";
        }
        const NumberFormatResult result =
            AppendNumber(out, values[i], format.empty() ? defaultFormat : format, culture);
        if (result != NumberFormatResult::Ok) {
            out.resize(start);
            return result;
        }
    }
    out += ')';
    return NumberFormatResult::Ok;
}

// Built on first use and then shared by later ToString calls.
const Culture& InvariantCulture() {
    static const Culture culture = Culture::Invariant();
    return culture;
}

}  // namespace

// Compare has a case for each kind accepted here; a kind added only here would still give nullopt
// there.
bool Boxed::IsOrderable() const {
    switch (GetKind()) {
        case Kind::Boolean:
        case Kind::Int32:
        case Kind::Single:
        case Kind::String:
            return true;
        default:
            return false;
    }
}

bool operator==(const Boxed& a, const Boxed& b) {
    // Matching indices guarantee that std::get below finds the same type in `b`; otherwise it
    // would throw.
    if (a._value.index() != b._value.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b._value);
            // Floats, vectors and colours need their own branches because plain == would make a
            // value holding NaN differ from itself.
            if constexpr (std::is_same_v<T, float>) {
                return SameFloat(left, right);
            } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                                 std::is_same_v<T, glm::vec4>) {
                for (glm::length_t i = 0; i < T::length(); ++i) {
                    if (!SameFloat(left[i], right[i])) {
                        return false;
                    }
                }
                return true;
            } else if constexpr (std::is_same_v<T, Color>) {
                return SameFloat(left.r, right.r) && SameFloat(left.g, right.g) &&
                       SameFloat(left.b, right.b) && SameFloat(left.a, right.a);
            } else if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                // Bools, ints, strings and object identities use their own equality.
                return left == right;
            }
        },
        a._value);
}

std::optional<int> Compare(const Boxed& a, const Boxed& b) {
    // With equal kinds, testing `a` alone for orderability covers both, and the TryGet results
    // below cannot be null.
    if (a.GetKind() != b.GetKind() || !a.IsOrderable()) {
        return std::nullopt;
    }
    switch (a.GetKind()) {
        case Boxed::Kind::Boolean:
            return Order(*a.TryGet<bool>(), *b.TryGet<bool>());
        case Boxed::Kind::Int32:
            return Order(*a.TryGet<std::int32_t>(), *b.TryGet<std::int32_t>());
        case Boxed::Kind::Single:
            return OrderFloat(*a.TryGet<float>(), *b.TryGet<float>());
        case Boxed::Kind::String: {
            // string::compare promises only the sign, so the result is brought to -1, 0 or 1.
            const int order = a.TryGet<std::string>()->compare(*b.TryGet<std::string>());
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
        default:
            return std::nullopt;
    }
}

std::string_view KindName(Boxed::Kind kind) {
    switch (kind) {
        case Boxed::Kind::None:
            return "None";
        case Boxed::Kind::Boolean:
            return "Boolean";
        case Boxed::Kind::Int32:
            return "Int32";
        case Boxed::Kind::Single:
            return "Single";
        case Boxed::Kind::String:
            return "String";
        case Boxed::Kind::Vector2:
            return "Vector2";
        case Boxed::Kind::Vector3:
            return "Vector3";
        case Boxed::Kind::Vector4:
            return "Vector4";
        case Boxed::Kind::Color:
            return "Color";
        case Boxed::Kind::Object:
            return "Object";
    }
    // Reached only by a value outside the enumeration; having no default case lets compilers warn
    // about a kind without a name.
    return "None";
}

NumberFormatResult Boxed::AppendTo(std::string& out, std::string_view format, const Culture& culture) const {
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                out += value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>) {
                return AppendNumber(out, value, format, culture);
            } else if constexpr (std::is_same_v<T, std::string>) {
                out += value;
            } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                                 std::is_same_v<T, glm::vec4>) {
                // Passes the address of the first component and so relies on glm keeping them as
                // consecutive floats. An empty format shows (1, 2) as "(1.00, 2.00)".
                return AppendComponents(out, {}, &value[0], T::length(), format, "F2", culture);
            } else if constexpr (std::is_same_v<T, Color>) {
                const float channels[4] = {value.r, value.g, value.b, value.a};
                return AppendComponents(out, "RGBA", channels, 4, format, "F3", culture);
            } else if constexpr (std::is_same_v<T, ObjectId>) {
                char slot[16];
                char generation[16];
                out += "Object(";
                // to_chars writes no terminating null, so the returned end pointer sets how much
                // is appended.
                out.append(slot, std::to_chars(slot, slot + sizeof slot, value.slot).ptr);
                out += ':';
                out.append(generation,
                           std::to_chars(generation, generation + sizeof generation, value.generation).ptr);
                out += ')';
            }
            // Shared by the kinds that ignore the format; none gets here without appending
            // anything.
            return NumberFormatResult::Ok;
        },
        _value);
}

std::string Boxed::ToString() const {
    std::string text;
    AppendTo(text, {}, InvariantCulture());
    return text;
}
