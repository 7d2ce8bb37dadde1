/*
 * Tests a resizable bit set, a group holding one such set per category, and the parsing of version
 * texts. The set packs its flags into 32-bit words, so the tests work with two limits, the flag
 * count and the number of stored words, and check that SetFlag, GetFlag and Resize respect both.
 * JSON documents are used to build sets that the constructor would not produce, such as one
 * without words or one whose count exceeds its words. Each test makes its own objects, so order
 * between tests does not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/services/AppVersion.h"
#include "game/services/ChangeableBitFlag.h"
#include "game/services/ChangeableBitFlags.h"

using Grovana::ChangeableBitFlag;

namespace {

// A failed parse marks the test as failed but still returns the set, since the fatal ASSERT form
// can't be used in a function that returns a value.
ChangeableBitFlag Read(const std::string& text) {
    ChangeableBitFlag flags;
    const Engine::JsonStatus status = Engine::FromJsonText(text, flags);
    EXPECT_TRUE(status) << status.Message();
    return flags;
}

TEST(ChangeableBitFlagTest, FlagsLiveInTheirWordAndBit) {
    // 33 flags are one more than a word holds, so two words are needed.
    ChangeableBitFlag flags(33);
    ASSERT_TRUE(flags.Flags());
    EXPECT_EQ(flags.Flags()->size(), 2u);
    flags.SetFlag(32, true);
    flags.SetFlag(3, true);
    flags.SetFlag(31, true);
    // Flag i sits in word i / 32 at bit i % 32: 3 and 31 land in word 0, and 32 becomes bit 0 of
    // word 1, which reads as 1.
    EXPECT_EQ((*flags.Flags())[0], (1u << 3) | (1u << 31));
    EXPECT_EQ((*flags.Flags())[1], 1u);
    EXPECT_TRUE(flags.GetFlag(32));
    flags.SetFlag(3, false);
    EXPECT_FALSE(flags.GetFlag(3));
    EXPECT_TRUE(flags.GetFlag(31)) << "the other bits of the word stay";
}

// Indexes outside 0..count-1 neither read nor write, negative ones included.
TEST(ChangeableBitFlagTest, OutOfRangeIndexesDoNothing) {
    ChangeableBitFlag flags(33);
    // 33, 34 and 63 would still fit the second word's storage and are stopped by the count alone;
    // 64 and 1000 lie past the words as well.
    for (int index : {33, 34, 63, 64, 1000, -1, -32, INT32_MIN}) {
        SCOPED_TRACE(index);
        flags.SetFlag(index, true);
        EXPECT_FALSE(flags.GetFlag(index));
    }
    // The words are read directly, because a stray bit above the count would not show through
    // GetFlag.
    EXPECT_EQ((*flags.Flags())[0], 0u);
    EXPECT_EQ((*flags.Flags())[1], 0u);
}

struct ResizeCase {
    int from;
    int to;
    size_t words;
};

class ChangeableBitFlagResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ChangeableBitFlagResizeTest, KeepsTheWordsThatFit) {
    const ResizeCase& c = GetParam();
    ChangeableBitFlag flags(c.from);
    // Every third flag gives a pattern that covers all the words and that the check below can work
    // out again from the index.
    for (int i = 0; i < c.from; i += 3) flags.SetFlag(i, true);
    flags.Resize(c.to);
    EXPECT_EQ(flags.TotalFlagNum(), c.to);
    EXPECT_EQ(flags.Flags()->size(), c.words);
    for (int i = 0; i < c.to; ++i) EXPECT_EQ(flags.GetFlag(i), i < c.from && i % 3 == 0) << i;
    // The new count is itself the first index out of range.
    EXPECT_FALSE(flags.GetFlag(c.to));
}

// The word count is the flag count divided by 32, rounded up: 100 flags need 4 words, 33 need 2
// and 10 need 1. The pair 32 to 33 crosses a word boundary by one flag, 5 to 0 leaves no words,
// and 0 to 5 starts from none, so all its flags must read as false.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeableBitFlagResizeTest,
                         ::testing::Values(ResizeCase{40, 64, 2}, ResizeCase{40, 10, 1}, ResizeCase{40, 100, 4},
                                           ResizeCase{32, 33, 2}, ResizeCase{5, 0, 0}, ResizeCase{0, 5, 1}));

TEST(ChangeableBitFlagTest, BitsAboveAShrunkCountComeBackWithinTheSameWord) {
    ChangeableBitFlag flags(40);
    flags.SetFlag(35, true);
    // Flag 35 is bit 3 of word 1. Both 34 and 40 flags take two words, so the word is kept whole
    // and the smaller count merely hides the bit.
    flags.Resize(34);
    EXPECT_FALSE(flags.GetFlag(35));
    flags.Resize(40);
    EXPECT_TRUE(flags.GetFlag(35));
}

TEST(ChangeableBitFlagTest, SavedFormRoundTripsUnderItsFieldNames) {
    ChangeableBitFlag flags(40);
    flags.SetFlag(0, true);
    flags.SetFlag(33, true);
    const std::string saved = Engine::ToJsonText(flags);
    // Flag 0 makes the first word 1; flag 33 is bit 1 of the second word, which makes it 2. The
    // exact text also fixes the field names and their order.
    EXPECT_EQ(saved, R"({"_flags":[1,2],"_totalFlagNum":40})");
    const ChangeableBitFlag back = Read(saved);
    EXPECT_TRUE(back.GetFlag(0));
    EXPECT_TRUE(back.GetFlag(33));
    EXPECT_FALSE(back.GetFlag(1));
}

// A document without words reads as a set with none; Resize makes it a valid set.
TEST(ChangeableBitFlagTest, DocumentWithoutWordsBecomesValidThroughResize) {
    ChangeableBitFlag flags = Read(R"({"_totalFlagNum": 12})");
    EXPECT_FALSE(flags.HasFlags());
    flags.SetFlag(1, true);
    EXPECT_FALSE(flags.GetFlag(1));
    // The document already gave the count 12, so a resize to the same count must still create the
    // missing word.
    flags.Resize(12);
    ASSERT_TRUE(flags.HasFlags());
    EXPECT_EQ(flags.Flags()->size(), 1u);
    flags.SetFlag(1, true);
    EXPECT_TRUE(flags.GetFlag(1));
}

// A damaged document claims more flags than its words hold: nothing past the words is read or written.
TEST(ChangeableBitFlagTest, DamagedDocumentStaysInsideItsWords) {
    // The single word has all 32 bits set, so flag 31 is the last one backed by storage although
    // the count would allow 999.
    ChangeableBitFlag flags = Read(R"({"_flags": [4294967295], "_totalFlagNum": 1000})");
    EXPECT_TRUE(flags.GetFlag(31));
    EXPECT_FALSE(flags.GetFlag(32));
    EXPECT_FALSE(flags.GetFlag(999));
    flags.SetFlag(500, true);
    EXPECT_EQ(flags.Flags()->size(), 1u);
    EXPECT_FALSE(flags.GetFlag(500));
    // Resize repairs it.
    flags.Resize(1000);
    // 1000 / 32 is 31.25, so 32 words.
    EXPECT_EQ(flags.Flags()->size(), 32u);
    flags.SetFlag(500, true);
    EXPECT_TRUE(flags.GetFlag(500));
}

TEST(ChangeableBitFlagTest, NegativeWordCountIsRefused) {
    EXPECT_THROW(ChangeableBitFlag(-32), std::length_error);
    ChangeableBitFlag flags(10);
    EXPECT_THROW(flags.Resize(-100), std::length_error);
    // A refused resize leaves the old count in place.
    EXPECT_EQ(flags.TotalFlagNum(), 10);
}

TEST(ChangeableBitFlagsTest, OneSetPerCategory) {
    const std::vector<int> counts = {3, 40};
    Grovana::ChangeableBitFlags sets(&counts);
    EXPECT_EQ(sets.CategoryNum(), 2);
    ASSERT_TRUE(sets.Category(1));
    EXPECT_EQ(sets.Category(1)->TotalFlagNum(), 40);
    // The valid categories are 0 and 1 here; an index on either side gives an empty result instead
    // of throwing.
    EXPECT_FALSE(sets.Category(2));
    EXPECT_FALSE(sets.Category(-1));
    // A null list of counts is accepted and means no categories.
    Grovana::ChangeableBitFlags none(nullptr);
    EXPECT_EQ(none.CategoryNum(), 0);
    EXPECT_FALSE(none.Category(0));
}

// One row of the parse table: the input, the text the object must report afterwards, and the
// numbers read from it.
struct VersionCase {
    const char* text;
    const char* versionText;
    int major, minor, patch, code;
};

class AppVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AppVersionTest, ParsesThreeParts) {
    const VersionCase& c = GetParam();
    AppVersion v(c.text);
    EXPECT_EQ(v.VersionText(), c.versionText);
    EXPECT_EQ(v.Major(), c.major);
    EXPECT_EQ(v.Minor(), c.minor);
    EXPECT_EQ(v.Patch(), c.patch);
    EXPECT_EQ(v.VersionCode(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppVersionTest,
                         ::testing::Values(VersionCase{"1.2.3", "1.2.3", 1, 2, 3, 10203},
                                           VersionCase{"1.2.3.4", "1.2.3.4", 1, 2, 3, 10203},
                                           VersionCase{"1.2", AppVersion::kDefaultText, 0, 0, 0, 0},
                                           VersionCase{"", AppVersion::kDefaultText, 0, 0, 0, 0},
                                           VersionCase{"2.10.0", "2.10.0", 2, 10, 0, 21000}));

TEST(AppVersionTest, NonNumericPartIsAFormatError) {
    // With three parts present, a part that is empty or not a number throws; the fallback is for
    // too few parts.
    EXPECT_THROW(AppVersion("1.x.3"), std::invalid_argument);
    EXPECT_THROW(AppVersion("1..3"), std::invalid_argument);
    // 300000 fits a 32-bit int and is refused all the same, with another exception type than a
    // malformed part.
    EXPECT_THROW(AppVersion("300000.1.1"), std::out_of_range);
    AppVersion v("3.4.5");
    EXPECT_EQ(v.ToString(), "3.4.5");
    EXPECT_TRUE(v.Matches(3, 4, 5));
    EXPECT_FALSE(v.Matches(3, 4, 6));
    // The form with two arguments leaves the patch number out of the comparison.
    EXPECT_TRUE(v.Matches(3, 4));
}

}  // namespace
