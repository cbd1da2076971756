/*
 * Checks that Random repeats its sequence for a given seed and keeps to its range limits, which
 * exclude the upper end for int and include it for float. Seeds are fixed, so each run draws the
 * same values.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // One difference is enough; after it the || stops drawing from `c`.
        differs = differs || x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesTheUpperEnd) {
    Random random(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == -2;
        sawHigh = sawHigh || v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower end.
    EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random random(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
    }
    // The unit value is drawn from a grid of 2^24 + 1 steps that includes 0 and 1; a long run hits
    // an end now and then.
    int ends = 0;
    // With even draws, 2^26 values over 2^24 + 1 steps hit the two ends about 8 times.
    for (int i = 0; i < (1 << 26); ++i) {
        const float v = random.Value();
        ends += (v == 0.0f || v == 1.0f) ? 1 : 0;
    }
    EXPECT_GT(ends, 0);
}
