// Curve evaluation between and outside keys.
#include "platform/anim/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(AnimationCurveTest, EvaluatesEachInterpolation) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t;
        float expected;
    };
    // The smooth case at 0.1 follows 3t² - 2t³: 0.03 - 0.002 = 0.028, where a linear curve would
    // give 0.1. With three keys, time 2 lies halfway between (1, 10) and (3, 0), hence 5.
    const Case cases[] = {
        {"linear midway", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"before the first key holds it", AnimationCurve::Linear(1, 4, 2, 8), -3, 4},
        {"after the last key holds it", AnimationCurve::Linear(1, 4, 2, 8), 9, 8},
        {"constant holds until the next key",
         AnimationCurve{{0, 1, KeyInterpolation::Constant}, {1, 0}}, 0.99f, 1},
        {"constant reaches the next key on time",
         AnimationCurve{{0, 1, KeyInterpolation::Constant}, {1, 0}}, 1, 0},
        {"smooth is symmetric midway", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"smooth starts slower than linear", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
        {"three keys use the right segment", AnimationCurve{{0, 0}, {1, 10}, {3, 0}}, 2, 5},
        {"empty curve", AnimationCurve{}, 1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-4f) << c.what;
}

// Keys go in out of order, and time 1 is given twice, so four calls must leave three keys.
TEST(AnimationCurveTest, KeysStaySortedAndReplaceAtSameTime) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    c.AddKey(1, 5);
    c.AddKey(1, 10);
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[1].value, 10);
    // Midway between 10 and 20. Had the replaced value 5 stayed in use, this would read 12.5.
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);
    EXPECT_FLOAT_EQ(c.lastTime(), 2);
}
