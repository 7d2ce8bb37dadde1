/*
 * Checks the easing curves by calling the evaluator directly, with a time alone or with a value
 * and the range it lies in. General rules, such as fixed endpoints and a steady rise, are tested
 * over many curves in loops, and a table of points then pins the formula of each type. The
 * evaluator is called as a pure function, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/services/EasingFunctions.h"

namespace {

// Must equal the number of curve types, which are numbered from 0 without gaps. The same number
// serves below as the first invalid type, so a new curve means changing both places.
constexpr int kTypeCount = 34;

// Turns any int into a type, including values that name no curve, which the error tests need.
EasingType Type(int i) {
    return static_cast<EasingType>(i);
}

// Every curve: 0 at and before the start, 1 at and after the end, also over a range other than 0..1.
TEST(EasingFunctionsTest, EveryCurveHoldsItsEndpoints) {
    for (int i = 0; i < kTypeCount; ++i) {
        SCOPED_TRACE("type " + std::to_string(i));
        // The ends are compared exactly and not within a tolerance, so a curve may not merely come
        // close to 0 or 1 there.
        EXPECT_EQ(EasingFunctions::Evaluate(0.0f, Type(i)), 0.0f);
        EXPECT_EQ(EasingFunctions::Evaluate(-1.0f, Type(i)), 0.0f);
        EXPECT_EQ(EasingFunctions::Evaluate(1.0f, Type(i)), 1.0f);
        EXPECT_EQ(EasingFunctions::Evaluate(7.0f, Type(i)), 1.0f);
        // The arguments are the value, the start and the end: 2 is the start of 2..4 and counts as
        // time 0, 4 counts as time 1.
        EXPECT_EQ(EasingFunctions::Evaluate(2.0f, 2.0f, 4.0f, Type(i)), 0.0f);
        EXPECT_EQ(EasingFunctions::Evaluate(4.0f, 2.0f, 4.0f, Type(i)), 1.0f);
        // Just inside the ends every curve is close to its end value (the step curves excepted): no jump.
        if (Type(i) == EasingType::EaseInZeroOne || Type(i) == EasingType::EaseOutZeroOne) continue;
        // The tolerance leaves room for curves that are steep at an end: the circular ease-out is
        // already at about sqrt(2e-6) = 0.0014 here. EaseInOutZeroOne needs no exception, since
        // its jump lies in the middle.
        EXPECT_NEAR(EasingFunctions::Evaluate(1e-6f, Type(i)), 0.0f, 0.01f);
        EXPECT_NEAR(EasingFunctions::Evaluate(1.0f - 1e-6f, Type(i)), 1.0f, 0.01f);
    }
}

struct Point {
    EasingType type;
    float t;
    float expected;
};

class EasingPointTest : public ::testing::TestWithParam<Point> {};

TEST_P(EasingPointTest, GivesTheFormulasValue) {
    const Point& p = GetParam();
    EXPECT_NEAR(EasingFunctions::Evaluate(p.t, p.type), p.expected, 1e-5f);
}

// Every one of the 34 types has at least one point. In-out curves use one formula per half: the
// quadratic one gives 2 x 0.25^2 = 0.125 at 0.25 and 1 - 0.5^2 / 2 = 0.875 at 0.75. EaseInExpo at
// 0.5 is 2^(5 - 10) = 0.03125, and EaseInCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. Of the step
// curves, EaseInZeroOne is 1 right after the start, EaseOutZeroOne stays 0 until the end, and the
// in-out one is already 1 at 0.5 itself.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingPointTest,
    ::testing::Values(
        Point{EasingType::Linear, 0.3f, 0.3f}, Point{EasingType::EaseInSin, 0.5f, 0.29289323f},
        Point{EasingType::EaseOutSin, 0.5f, 0.70710677f}, Point{EasingType::EaseInOutSin, 0.5f, 0.5f},
        Point{EasingType::EaseInQuad, 0.25f, 0.0625f}, Point{EasingType::EaseOutQuad, 0.25f, 0.4375f},
        Point{EasingType::EaseInOutQuad, 0.5f, 0.5f}, Point{EasingType::EaseInOutQuad, 0.25f, 0.125f},
        Point{EasingType::EaseInOutQuad, 0.75f, 0.875f}, Point{EasingType::EaseInCubic, 0.5f, 0.125f},
        Point{EasingType::EaseOutCubic, 0.5f, 0.875f}, Point{EasingType::EaseInOutCubic, 0.25f, 0.0625f},
        Point{EasingType::EaseInQuart, 0.5f, 0.0625f}, Point{EasingType::EaseOutQuart, 0.5f, 0.9375f},
        Point{EasingType::EaseInOutQuart, 0.75f, 0.96875f}, Point{EasingType::EaseInQuint, 0.5f, 0.03125f},
        Point{EasingType::EaseOutQuint, 0.5f, 0.96875f}, Point{EasingType::EaseInOutQuint, 0.25f, 0.015625f},
        Point{EasingType::EaseInExpo, 0.5f, 0.03125f}, Point{EasingType::EaseOutExpo, 0.5f, 0.96875f},
        Point{EasingType::EaseInOutExpo, 0.25f, 0.015625f}, Point{EasingType::EaseInOutExpo, 0.75f, 0.984375f},
        Point{EasingType::EaseInCirc, 0.6f, 0.2f}, Point{EasingType::EaseOutCirc, 0.4f, 0.8f},
        Point{EasingType::EaseInOutCirc, 0.5f, 0.5f},
        Point{EasingType::EaseInBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        Point{EasingType::EaseOutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
        Point{EasingType::EaseInOutBack, 0.5f, 0.5f},
        Point{EasingType::EaseInOutBack, 0.25f, 0.25f * (7.189819f * 0.25f - 2.5949094f) / 2.0f},
        // 7.5625 x (0.5 - 0.54545456)^2 + 0.75
        Point{EasingType::EaseOutBounce, 0.5f, 0.765625f}, Point{EasingType::EaseOutBounce, 0.2f, 7.5625f * 0.04f},
        Point{EasingType::EaseInBounce, 0.5f, 1.0f - 0.765625f}, Point{EasingType::EaseInOutBounce, 0.5f, 0.5f},
        Point{EasingType::EaseInElastic, 0.5f, -0.03125f * std::sin(-5.75f * 2.0943952f)},
        Point{EasingType::EaseOutElastic, 0.5f, 0.03125f * std::sin(4.25f * 2.0943952f) + 1.0f},
        Point{EasingType::EaseInOutElastic, 0.25f, -0.03125f * std::sin(-6.125f * 1.3962635f) / 2.0f},
        Point{EasingType::EaseInZeroOne, 0.01f, 1.0f}, Point{EasingType::EaseOutZeroOne, 0.99f, 0.0f},
        Point{EasingType::EaseInOutZeroOne, 0.49f, 0.0f}, Point{EasingType::EaseInOutZeroOne, 0.5f, 1.0f}));

// The curves without overshoot never go back on the way from 0 to 1.
TEST(EasingFunctionsTest, CurvesWithoutOvershootRiseMonotonically) {
    // The back, elastic and bounce families are left out because they turn round on the way; a new
    // curve belongs in this list only if it does not.
    const EasingType rising[] = {EasingType::Linear,         EasingType::EaseInSin,      EasingType::EaseOutSin,
                                 EasingType::EaseInOutSin,   EasingType::EaseInQuad,     EasingType::EaseOutQuad,
                                 EasingType::EaseInOutQuad,  EasingType::EaseInCubic,    EasingType::EaseOutCubic,
                                 EasingType::EaseInOutCubic, EasingType::EaseInQuart,    EasingType::EaseOutQuart,
                                 EasingType::EaseInOutQuart, EasingType::EaseInQuint,    EasingType::EaseOutQuint,
                                 EasingType::EaseInOutQuint, EasingType::EaseInExpo,     EasingType::EaseOutExpo,
                                 EasingType::EaseInOutExpo,  EasingType::EaseInCirc,     EasingType::EaseOutCirc,
                                 EasingType::EaseInOutCirc,  EasingType::EaseOutZeroOne, EasingType::EaseInOutZeroOne};
    for (EasingType type : rising) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)));
        float previous = 0.0f;
        for (int step = 1; step <= 1000; ++step) {
            const float value = EasingFunctions::Evaluate(step / 1000.0f, type);
            // Each value is held against the one before it, with a slack of 1e-6 so that float
            // rounding on flat stretches does not count as a fall.
            EXPECT_GE(value, previous - 1e-6f) << "at " << step / 1000.0f;
            EXPECT_LE(value, 1.0f + 1e-6f);
            previous = value;
        }
    }
    // Back and elastic curves leave 0..1 on purpose; bounces come back down between their hops.
    EXPECT_LT(EasingFunctions::Evaluate(0.2f, EasingType::EaseInBack), 0.0f);
    // The ease-out form is the mirror image of the ease-in: at 0.8 it is 1 - 2.70158 x 0.008 +
    // 1.70158 x 0.04 = 1.046.
    EXPECT_GT(EasingFunctions::Evaluate(0.8f, EasingType::EaseOutBack), 1.0f);
    // At 0.1 this is 2^-1 x sin(0.25 x 2.0943952) + 1 = 0.5 x 0.5 + 1 = 1.25.
    EXPECT_GT(EasingFunctions::Evaluate(0.1f, EasingType::EaseOutElastic), 1.0f);
    // The first hop ends at 1 / 2.75 = 0.3636. At 0.36 the curve has reached 7.5625 x 0.1296 =
    // 0.980, and at 0.4 it is down to 7.5625 x 0.02116 + 0.75 = 0.91.
    EXPECT_GT(EasingFunctions::Evaluate(0.36f, EasingType::EaseOutBounce),
              EasingFunctions::Evaluate(0.4f, EasingType::EaseOutBounce));
}

TEST(EasingFunctionsTest, RangeFormScalesTheInput) {
    // (3 - 2) / (4 - 2) = 0.5, squared 0.25. The next line gives (15 - 10) / (30 - 10) = 0.25
    // directly.
    EXPECT_FLOAT_EQ(EasingFunctions::Evaluate(3.0f, 2.0f, 4.0f, EasingType::EaseInQuad), 0.25f);
    EXPECT_FLOAT_EQ(EasingFunctions::Evaluate(15.0f, 10.0f, 30.0f, EasingType::Linear), 0.25f);
    // A range of no width gives 0 up to its point and 1 after it.
    EXPECT_EQ(EasingFunctions::Evaluate(1.0f, 1.0f, 1.0f, EasingType::Linear), 0.0f);
    // At 1.0 the value equals both ends and the result is 0, so the start is checked before the
    // end. Both answers come without dividing by the zero width.
    EXPECT_EQ(EasingFunctions::Evaluate(1.5f, 1.0f, 1.0f, EasingType::Linear), 1.0f);
}

TEST(EasingFunctionsTest, UnknownTypeThrowsNamingTheValue) {
    // Caught by hand because EXPECT_THROW checks the type of the exception but gives no access to
    // its message.
    try {
        // The time has to lie strictly between 0 and 1, otherwise the endpoint result is returned
        // and the type goes unchecked.
        EasingFunctions::Evaluate(0.5f, Type(34));
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("34"), std::string::npos) << e.what();
    }
    EXPECT_THROW(EasingFunctions::Evaluate(0.5f, Type(-1)), std::out_of_range);
    // The endpoints come before the type is looked at.
    EXPECT_EQ(EasingFunctions::Evaluate(0.0f, Type(99)), 0.0f);
}

}  // namespace
