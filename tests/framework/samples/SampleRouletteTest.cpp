/*
 * Checks the roulette in two halves, without any scene: the table turns a value into a section
 * index by weight, and the model turns elapsed time into a value. The model tests feed frame times
 * by hand through Begin, Advance and Stop, then read back the value, the elapsed time and the
 * direction. Values move in steps of 0.0001, so several expectations are worked out in whole
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/samples/SampleRouletteModel.h"
#include "framework/samples/SampleRouletteTable.h"

using namespace BrelFramework::Fw;

namespace {

constexpr int kSmallest = std::numeric_limits<int>::min();

// Sections share the range from 0 to 1 by weight, and an upper edge belongs to the next section.
// With seven equal weights the third edge is 3/7 = 0.42857, so 0.4285 gives 2 and 0.4286 gives 3.
// A value of 1 lies past the last edge and gives -1, as does an empty table, while -0.0001 still
// gives the first section.
TEST(SampleRouletteTableTest, PicksTheSectionTheValueFallsInto) {
    const std::vector<int> seven(7, 1);
    struct Case {
        std::vector<int> weights;
        float value;
        int index;
    };
    const Case cases[] = {
        {seven, 0.0f, 0},  {seven, 0.4285f, 2},  {seven, 0.4286f, 3},   {seven, 0.9999f, 6},
        {seven, 1.0f, -1}, {seven, -0.0001f, 0}, {{1, 2, 1}, 0.26f, 1}, {{1, 2, 1}, 0.76f, 2},
        {{}, 0.5f, -1},    {seven, INFINITY, 0},  // the smallest int lies below every section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SampleRouletteTable::PickIndex(c.weights, c.value), c.index);
    }
}

TEST(SampleRouletteTableTest, WhatNoIntHoldsBecomesTheSmallestInt) {
    EXPECT_EQ(SampleRouletteTable::FloorToInt(INFINITY), kSmallest);
    EXPECT_EQ(SampleRouletteTable::FloorToInt(-INFINITY), kSmallest);
    EXPECT_EQ(SampleRouletteTable::FloorToInt(NAN), kSmallest);
    EXPECT_EQ(SampleRouletteTable::FloorToInt(3.0e9), kSmallest);
    EXPECT_EQ(SampleRouletteTable::FloorToInt(2147483647.5), 2147483647);
    EXPECT_EQ(SampleRouletteTable::FloorToInt(2.7), 2);
    EXPECT_EQ(SampleRouletteTable::FloorToInt(-0.5), -1);
}

TEST(SampleRouletteModelTest, SweepsForwardThenBackAndStopsWhereItIs) {
    SampleRouletteModel roulette(2.0f, true);
    roulette.Advance(1.0f);
    EXPECT_FLOAT_EQ(roulette.GetValue(), 0.0f) << "not running before Begin";
    roulette.Begin(false);
    roulette.Advance(0.5f);
    EXPECT_NEAR(roulette.GetValue(), 0.25f, 1e-4f);
    roulette.Advance(2.0f);  // 2.5 s: half a second into the backward sweep
    EXPECT_TRUE(roulette.IsReversed());
    // Half a second of 2 s is 2500 steps, and the backward sweep counts down from 9999: 9999 -
    // 2500 = 7499 steps.
    EXPECT_NEAR(roulette.GetValue(), 0.7499f, 1e-4f);
    roulette.Stop();
    roulette.Advance(0.7f);
    EXPECT_NEAR(roulette.GetValue(), 0.7499f, 1e-4f);
    roulette.Begin(true);
    EXPECT_FALSE(roulette.IsReversed());
    EXPECT_FLOAT_EQ(roulette.GetValue(), 0.0f);
}

TEST(SampleRouletteModelTest, ALongFrameCarriesTheSurplusAndFlipsOncePerWholeSweep) {
    SampleRouletteModel roulette(2.0f, true);
    roulette.Begin(false);
    roulette.Advance(5.0f);
    EXPECT_FLOAT_EQ(roulette.Elapsed(), 1.0f);
    EXPECT_FALSE(roulette.IsReversed()) << "two sweeps: flipped twice";
    roulette.Advance(1.0f);  // lands on the end of the sweep: nothing is left over
    EXPECT_FLOAT_EQ(roulette.Elapsed(), 0.0f);

    // Exactly twice the duration leaves one whole sweep: 1.0 forwards, -0.0001 backwards.
    SampleRouletteModel backwards(2.0f, true);
    backwards.Begin(false);
    backwards.Advance(4.0f);
    EXPECT_FLOAT_EQ(backwards.Elapsed(), 2.0f);
    EXPECT_TRUE(backwards.IsReversed());
    EXPECT_NEAR(backwards.GetValue(), -0.0001f, 1e-7f);
    backwards.Advance(2.0f);
    EXPECT_FALSE(backwards.IsReversed());
    EXPECT_FLOAT_EQ(backwards.GetValue(), 1.0f);
}

TEST(SampleRouletteModelTest, ARouletteWithoutDurationNeitherHangsNorOverflows) {
    SampleRouletteModel roulette(0.0f, true);
    roulette.Begin(false);
    roulette.Advance(0.5f);
    // 0.5 / 0 is infinite: the smallest int of steps, shown as it is.
    EXPECT_FLOAT_EQ(roulette.GetValue(), static_cast<float>(kSmallest * 0.0001));
    // Backwards, 9999 minus the smallest int does not fit an int: it is worked out in 64 bits.
    SampleRouletteModel reversed(2.0f, true);
    reversed.Begin(false);
    // One full sweep turns the direction, so the infinite frame below arrives while the roulette
    // runs backwards.
    reversed.Advance(2.0f);
    reversed.Advance(INFINITY);
    EXPECT_FLOAT_EQ(reversed.GetValue(), static_cast<float>((9999.0 - kSmallest) * 0.0001));
    // Taking 2 from 1e30f leaves the float unchanged, so subtracting one sweep at a time would
    // never end. Only the range of the remainder is checked.
    SampleRouletteModel huge(2.0f, true);
    huge.Begin(false);
    huge.Advance(1.0e30f);
    EXPECT_GE(huge.Elapsed(), 0.0f);
    EXPECT_LE(huge.Elapsed(), 2.0f);
}

}  // namespace
