/*
 * Pins the exact text a number formatter gives for integers, for a fixed count of decimals and for
 * shortest round-trip output. One shared default formatter serves the three tests, and a second
 * one exists only to turn grouping off. The first two tests walk tables of value and text, so a
 * new case is one more row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/text/NumberFormat.h"

using namespace Engine;

namespace {

const NumberFormat kEnglish;

TEST(NumberFormat, IntegersAreGroupedByThousands) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // The rows sit at the edges of grouping: 100000 fills whole groups and must not start with a
    // comma, and the smallest int64 has no positive counterpart, so plain negation would overflow.
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {-1234567, "-1,234,567"},
                          {100000, "100,000"},
                          {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) EXPECT_EQ(kEnglish.FormatInteger(c.value), c.text) << c.value;
    NumberFormat ungrouped;
    // Zero switches the separators off altogether.
    ungrouped.GroupSize = 0;
    EXPECT_EQ(ungrouped.FormatInteger(1234567), "1234567");
}

TEST(NumberFormat, FixedRoundsTheExactValueWithHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding can add a digit: 99.5 becomes 100 and 999999.999 becomes seven digits, so the
    // separators depend on the rounded number.
    const Case cases[] = {
        {1234.5, 2, "1,234.50"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {99.5, 0, "100"},
        {0.125, 2, "0.13"},  // an exact half
        {1.005, 2, "1.00"},  // really 1.00499999999999989...
        {9.995, 2, "9.99"},  // really 9.99499999999999921...
        {999999.999, 2, "1,000,000.00"},
        {-0.001, 2, "0.00"},  // no "-0.00"
        {1e15, 0, "1,000,000,000,000,000"},
        {0.1, 15, "0.100000000000000"},
        {12.0, 40, "12.000000000000000"},  // decimals clamp at 15
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        {-std::numeric_limits<double>::infinity(), 2, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(kEnglish.FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormat, GeneralGivesTheShortestRoundTripText) {
    EXPECT_EQ(kEnglish.FormatGeneral(1.5), "1.5");
    EXPECT_EQ(kEnglish.FormatGeneral(2.0), "2");
    EXPECT_EQ(kEnglish.FormatGeneral(2.5f), "2.5");
    // Widened to double, 0.1f is 0.10000000149..., so this text needs the digits chosen at float
    // precision.
    EXPECT_EQ(kEnglish.FormatGeneral(0.1f), "0.1");
    EXPECT_EQ(kEnglish.FormatGeneral(0.1), "0.1");
    EXPECT_EQ(kEnglish.FormatGeneral(1234567.0), "1234567");
    EXPECT_EQ(kEnglish.FormatGeneral(123456789012345.0), "123456789012345");
    // Plain digits end here: the fifteen-digit number above stays plain, while 1e15 takes an
    // exponent. On the small side 0.00001 is plain and 0.000001 is not.
    EXPECT_EQ(kEnglish.FormatGeneral(1e15), "1E+15");
    EXPECT_EQ(kEnglish.FormatGeneral(-1.25e20), "-1.25E+20");
    EXPECT_EQ(kEnglish.FormatGeneral(0.00001), "0.00001");
    EXPECT_EQ(kEnglish.FormatGeneral(0.000001), "1E-06");
    EXPECT_EQ(kEnglish.FormatGeneral(-0.0), "0");
    EXPECT_EQ(kEnglish.FormatGeneral(-3.0), "-3");
    EXPECT_EQ(kEnglish.FormatGeneral(std::numeric_limits<double>::infinity()), "Infinity");
}

}  // namespace
