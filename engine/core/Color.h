#pragma once

#include <optional>
#include <string>
#include <string_view>

// A linear RGBA colour with float channels, nominally 0 to 1 (values outside are kept: a colour
// may be over-bright or used as a tint). Equality is exact, channel by channel.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static const Color kWhite;
    static const Color kBlack;
    static const Color kClear;
    static const Color kRed;
    static const Color kGreen;
    static const Color kBlue;
    static const Color kYellow;
    static const Color kCyan;
    static const Color kMagenta;
    static const Color kGray;

    // Channel by channel, `t` clamped to 0..1.
    static Color Lerp(Color from, Color to, float t);

    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case; anything else is nullopt.
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBB" when alpha is full (255 of 255), else "#RRGGBBAA", upper-case; channels are clamped to 0..1
    // and rounded to the nearest of 256 steps.
    std::string ToHex() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::kCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1.0f};
