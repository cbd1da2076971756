#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Stand-in for the engine's colour type until it lands in engine/core: the same fields and the
// subset of operations the render and UI modules use. Replace the include with
// "engine/core/Color.h" and delete this file then.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static const Color kWhite;
    static const Color kBlack;
    static const Color kClear;

    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case; anything else is nullopt.
    static std::optional<Color> FromHex(std::string_view text) {
        if (text.size() != 7 && text.size() != 9) {
            return std::nullopt;
        }
        if (text[0] != '#') {
            return std::nullopt;
        }
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            int value = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                const char ch = text[k];
                int digit = -1;
                if (ch >= '0' && ch <= '9') {
                    digit = ch - '0';
                } else if (ch >= 'a' && ch <= 'f') {
                    digit = ch - 'a' + 10;
                } else if (ch >= 'A' && ch <= 'F') {
                    digit = ch - 'A' + 10;
                }
                if (digit < 0) {
                    return std::nullopt;
                }
                value = value * 16 + digit;
            }
            channels[c] = static_cast<float>(value) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};
