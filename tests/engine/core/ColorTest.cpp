/*
 * Checks Color through its public conversions: hex text to colour, colour to hex text, and
 * blending. Expected values are compared as whole colours, so a wrong alpha fails just like a
 * wrong red.
 */
#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Color, ParsesHexAndRefusesAnythingElse) {
    // Each pair of digits is divided by 255, so 33 is 51 / 255 = 0.2; six digits leave alpha at 1.
    const std::vector<std::pair<std::string, std::optional<Color>>> cases = {
        {"#FF0000", Color::kRed},
        {"#00ff00", Color::kGreen},
        {"#0000FFFF", Color::kBlue},
        {"#00000000", Color::kClear},
        {"#336699", Color{0.2f, 0.4f, 0.6f, 1.0f}},
        {"FF0000", std::nullopt},
        {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Color::FromHex(text), expected);
    }
}

TEST(Color, PrintsHexWithAlphaOnlyWhenNotOpaque) {
    EXPECT_EQ(Color::kRed.ToHex(), "#FF0000");
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f, 0.5f}).ToHex(), "#33669980");
    // Channels are clamped before printing, and 0.5 * 255 = 127.5 rounds up to 80 in hex.
    EXPECT_EQ((Color{2.0f, -1.0f, 0.5f, 1.0f}).ToHex(), "#FF0080");
    EXPECT_EQ(Color::FromHex("#12345678")->ToHex(), "#12345678");
}

TEST(Color, LerpsChannelByChannelWithClampedT) {
    EXPECT_EQ(Color::Lerp(Color::kBlack, Color::kWhite, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::kClear, Color::kRed, 0.25f), (Color{0.25f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(Color::Lerp(Color::kBlack, Color::kWhite, 2.0f), Color::kWhite);
    EXPECT_EQ(Color::Lerp(Color::kBlack, Color::kWhite, -1.0f), Color::kBlack);
}

}  // namespace
