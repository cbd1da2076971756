#include "engine/core/ClosestName.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ClosestName, SuggestsTheNearestNameWithinAThirdOfTheLength) {
    const std::vector<std::string> names = {
        "BillboardToCamera", "end_dialogue", "Level1", "Level2", "win", "lose"};
    struct Case {
        const char* written;
        std::optional<std::string> suggestion;
    };
    const Case cases[] = {
        {"BilllboardToCamera", "BillboardToCamera"},  // one letter too many
        {"end_dialouge", "end_dialogue"},             // two letters swapped
        {"End_Dialogue", "end_dialogue"},             // letter case only
        {"Levl2", "Level2"},                          // the nearest of two close names
        {"Level7", "Level1"},                         // a tie goes to the earlier name
        {"wim", "win"},
        {"draw", std::nullopt},    // too far from every name
        {"Level1", std::nullopt},  // an exact name needs no hint
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(ClosestName(c.written, names), c.suggestion);
    }
    EXPECT_EQ(DidYouMean("Levl2", names), " (did you mean 'Level2'?)");
    EXPECT_EQ(DidYouMean("draw", names), "");
}

TEST(ClosestName, CountsEditsBothWays) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t distance;
    };
    const Case cases[] = {{"", "", 0},     {"", "abc", 3},      {"abc", "", 3},   {"kitten", "sitting", 3},
                          {"ab", "ba", 1}, {"abcd", "acbd", 1}, {"ABC", "abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance);
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance);
    }
}

}  // namespace
