/*
 * Blends colours and converts them to and from hex text through small helpers that handle one
 * digit or one channel byte at a time.
 */
#include "engine/core/Color.h"

#include <cmath>

#include "engine/core/Numbers.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Halves round away from zero: 0.5 gives 127.5, so 128, which is written as "80".
int ToByte(float channel) {
    return static_cast<int>(std::lround(Clamp01(channel) * 255.0f));
}

void AppendHexByte(std::string& out, int value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

}  // namespace

Color Color::Lerp(Color from, Color to, float t) {
    t = Clamp01(t);
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // 7 characters give 3 channels and 9 give 4; with 3, alpha keeps its preset 1.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    std::string text = "#";
    text.reserve(9);
    AppendHexByte(text, ToByte(r));
    AppendHexByte(text, ToByte(g));
    AppendHexByte(text, ToByte(b));
    // Tests the rounded byte, not the float: 0.999 becomes 255, so alpha is left out and reads
    // back as 1.
    if (ToByte(a) != 255) {
        AppendHexByte(text, ToByte(a));
    }
    return text;
}
