#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

// The names content gives the values of an enum, written beside the enum's declaration:
//
//     enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
//     PACTUM_ENUM_NAMES(RenderMode, "RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
//
// The macro defines `EnumNamesOf(RenderMode)`, which the field reader finds by argument-dependent lookup,
// so an enum field needs no registration and no order. The second argument is the name messages use
// ("expects the name of a RenderMode"). For an enum nested in a class, write the macro after the
// class, at namespace scope: `PACTUM_ENUM_NAMES(BoolReferenceBase::Mode, "BoolReference.Mode", ...)`.
struct EnumNames {
    struct Value {
        std::string_view name;
        std::int64_t value = 0;
    };
    std::string_view typeName;
    std::vector<Value> values;
};

// Whether content may name the values of E (a PACTUM_ENUM_NAMES is in scope).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
                                             { EnumNamesOf(e) } -> std::same_as<const EnumNames&>;
                                         };

#define PACTUM_ENUM_VALUE_(Enum, value) {#value, static_cast<std::int64_t>(Enum::value)},
#define PACTUM_ENUM_PARENS_ ()
#define PACTUM_ENUM_EXPAND_(...) PACTUM_ENUM_EXPAND3_(PACTUM_ENUM_EXPAND3_(PACTUM_ENUM_EXPAND3_(__VA_ARGS__)))
#define PACTUM_ENUM_EXPAND3_(...) \
    PACTUM_ENUM_EXPAND2_(PACTUM_ENUM_EXPAND2_(PACTUM_ENUM_EXPAND2_(__VA_ARGS__)))
#define PACTUM_ENUM_EXPAND2_(...) \
    PACTUM_ENUM_EXPAND1_(PACTUM_ENUM_EXPAND1_(PACTUM_ENUM_EXPAND1_(__VA_ARGS__)))
#define PACTUM_ENUM_EXPAND1_(...) __VA_ARGS__
#define PACTUM_ENUM_EACH_(Enum, value, ...) \
    PACTUM_ENUM_VALUE_(Enum, value) __VA_OPT__(PACTUM_ENUM_EACH_AGAIN_ PACTUM_ENUM_PARENS_(Enum, __VA_ARGS__))
#define PACTUM_ENUM_EACH_AGAIN_() PACTUM_ENUM_EACH_

#define PACTUM_ENUM_NAMES(Enum, typeName, ...)                                                               \
    inline const EnumNames& EnumNamesOf(Enum) {                                                              \
        static const EnumNames names{typeName, {PACTUM_ENUM_EXPAND_(PACTUM_ENUM_EACH_(Enum, __VA_ARGS__))}}; \
        return names;                                                                                        \
    }                                                                                                        \
    static_assert(true, "")
