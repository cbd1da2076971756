/*
 * Checks AnimationCurve from both sides: reading it at times between, on and beyond its keys, and
 * building it with AddKey, which must keep the keys ordered for those reads to work.
 */
#include "engine/animation/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(AnimationCurveTest, EvaluatesHermiteBetweenKeysAndClampsTheEnds) {
    // Flat tangents give smoothstep between the keys; a slope of 1 on both sides gives a line.
    const AnimationCurve smooth = {{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}};
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents on both sides of the segment make it hold the first value until the second
    // key's time: 1 at 0.99, then 5 at exactly 1.
    const AnimationCurve step = {{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}};
    struct Row {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // The smooth row at 0.5 is a quarter of the way along: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const Row rows[] = {
        {&smooth, -1.0f, 0.0f},
        {&smooth, 0.5f, 0.15625f},
        {&smooth, 1.0f, 0.5f},
        {&smooth, 5.0f, 1.0f},
        {&line, 0.0f, 10.0f},
        {&line, 1.5f, 15.0f},
        {&line, 2.5f, 25.0f},
        {&line, 4.0f, 30.0f},
        {&step, 0.99f, 1.0f},
        {&step, 1.0f, 5.0f},
        // A NaN time (a script's 0 / 0) reads the first key; infinities read the ends.
        {&smooth, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {&line, std::numeric_limits<float>::quiet_NaN(), 10.0f},
        {&line, inf, 30.0f},
        {&line, -inf, 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        EXPECT_NEAR(row.curve->Evaluate(row.time), row.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, KeepsKeysSortedAndKnowsItsLastTime) {
    AnimationCurve curve;
    // A curve without keys reads 0 at 3.0 and reports 0 as its last time.
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(curve.LastKeyTime(), 0.0f);
    curve.AddKey({2.0f, 4.0f});
    curve.AddKey({0.5f, 1.0f});
    EXPECT_EQ(curve.AddKey({2.0f, 8.0f}), 1);  // same time: replaces
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.5f);
    EXPECT_EQ(curve.LastKeyTime(), 2.0f);
    // Past the end the last key's value holds, here the replacement 8 and not the earlier 4.
    EXPECT_EQ(curve.Evaluate(9.0f), 8.0f);
}

}  // namespace
