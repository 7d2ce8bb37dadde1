/*
 * Checks the three parsing helpers with tables of input and expected result: expanding an
 * "id:count" list into repeated ids, reading a strict decimal int, and splitting seconds into
 * hours, minutes and seconds. Malformed list pieces are skipped, while a count that is too large
 * is clamped and logged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/services/StringParseUtility.h"

namespace {

TEST(StringParseUtilityTest, ParseIdCountList) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"3:2,7:1", {3, 3, 7}},
        {"7:1,3:2", {7, 3, 3}},
        {"101:3,105:1", {101, 101, 101, 105}},
        // Pieces that are not id:count integers add nothing; the others keep their order.
        {"5:2,x:3,4", {5, 5}},
        {"1:1,,2:1,", {1, 2}},
        {"1:1,2:y,3:1", {1, 3}},
        {"1:0,2:-4,3:1", {3}},
        {" 8 : 2 ,+9:1", {8, 8, 9}},
        {"-1:2", {-1, -1}},
        {"6:1:9", {6}},
        {"2147483648:1,4:1", {4}},
        {"1:2x,1.5:1,0x10:1", {}},
    };
    for (const auto& c : cases) {
        // The capacity of 4 stays the same for results of none to four ids, so it must not pad
        // them.
        EXPECT_EQ(StringParseUtility::ParseIdCountList(c.text, 4), c.expected) << '"' << c.text << '"';
    }
    // The capacity is only a hint; a negative one is no error.
    EXPECT_EQ(StringParseUtility::ParseIdCountList("1:3", -1), (std::vector<int>{1, 1, 1}));
}

TEST(StringParseUtilityTest, ACountAboveTheBoundIsClampedWithAnError) {
    Engine::LogCapture log;
    const std::vector<int> ids = StringParseUtility::ParseIdCountList("7:2000000000,8:1", 0);
    // The bound applies to each piece, not to the whole list: the first piece gives
    // MaxCountPerPiece sevens, and the 8 after it still gets its place.
    ASSERT_EQ(ids.size(), static_cast<size_t>(StringParseUtility::MaxCountPerPiece) + 1);
    EXPECT_EQ(ids.back(), 8);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "7:2000000000"));
}

TEST(StringParseUtilityTest, TryParseIntTakesDecimalInt32Only) {
    EXPECT_EQ(StringParseUtility::TryParseInt("-2147483648"), -2147483648);
    EXPECT_EQ(StringParseUtility::TryParseInt("\t2147483647 "), 2147483647);
    EXPECT_EQ(StringParseUtility::TryParseInt("007"), 7);
    // The values one past either end of int32 must fail rather than wrap, and a sign needs digits
    // directly after it.
    for (const char* bad :
         {"", " ", "+", "-", "2147483648", "-2147483649", "1 2", "--1", "+-1", "1e3", "99999999999999999999"})
        EXPECT_FALSE(StringParseUtility::TryParseInt(bad)) << '"' << bad << '"';
}

TEST(StringParseUtilityTest, SplitSeconds) {
    struct Case {
        int seconds, hours, minutes, rest;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours don't roll over into days, so 360000 gives 100.
    // Division truncates toward zero, so -61 gives 0, -1 and -1.
    for (const Case& c : {Case{3725, 1, 2, 5}, Case{59, 0, 0, 59}, Case{0, 0, 0, 0}, Case{86399, 23, 59, 59},
                          Case{360000, 100, 0, 0}, Case{-61, 0, -1, -1}}) {
        // No case expects -9, so an output left unwritten fails.
        int h = -9, m = -9, s = -9;
        StringParseUtility::SplitSeconds(c.seconds, h, m, s);
        EXPECT_EQ(h, c.hours) << c.seconds;
        EXPECT_EQ(m, c.minutes) << c.seconds;
        EXPECT_EQ(s, c.rest) << c.seconds;
    }
}

}  // namespace
