/*
 * Checks the masked value types and the arbitrary-size integer by their visible results. The
 * masked types must return the plain value while its bytes are absent from the object's memory,
 * and must copy and compare by that value. The integer is checked through the text it accepts and
 * the one form it prints.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "engine/prefs/BigInteger.h"
#include "engine/prefs/ObscuredValues.h"

using namespace Engine;

namespace {

// True when the plain value's bytes show up anywhere in the object's memory.
template <class Obscured, class T>
bool PlainBytesVisible(const Obscured& obscured, T plain) {
    // Copies the object's raw bytes and slides the plain pattern over each offset, aligned or not.
    // An 8-byte object and a 4-byte value give offsets 0 to 4.
    unsigned char memory[sizeof(Obscured)];
    std::memcpy(memory, &obscured, sizeof memory);
    unsigned char pattern[sizeof(T)];
    std::memcpy(pattern, &plain, sizeof pattern);
    for (size_t i = 0; i + sizeof pattern <= sizeof memory; ++i)
        if (std::memcmp(memory + i, pattern, sizeof pattern) == 0) return true;
    return false;
}

TEST(ObscuredValues, ReadBackThePlainValueWithoutHoldingIt) {
    // Values such as 0 would be poor choices, since their bytes could turn up in padding or other
    // fields by chance.
    for (int32_t v : {123456789, -987654321, std::numeric_limits<int32_t>::max()}) {
        ObscuredInt obscured(v);
        EXPECT_EQ(obscured.Value(), v);
        EXPECT_FALSE(PlainBytesVisible(obscured, v)) << v;
    }
    for (float v : {0.75f, -1234.5f, std::numeric_limits<float>::max()}) {
        ObscuredFloat obscured(v);
        EXPECT_EQ(obscured.Value(), v);
        EXPECT_FALSE(PlainBytesVisible(obscured, v)) << v;
    }
    EXPECT_TRUE(ObscuredBool(true).Value());
    EXPECT_FALSE(ObscuredBool(false).Value());
    EXPECT_EQ(ObscuredInt().Value(), 0);
    EXPECT_EQ(ObscuredString().Value(), "");
    // The explicit length of 48 keeps the text after the embedded NUL, which would otherwise end
    // it at 19 characters.
    const std::string text("a longer text with \0 inside, past one mask block", 48);
    EXPECT_EQ(ObscuredString(text).Value(), text);
}

TEST(ObscuredValues, CopiesAndEqualityFollowThePlainValue) {
    ObscuredInt a(42);
    ObscuredInt b = a;
    ObscuredInt c(42);
    EXPECT_EQ(b.Value(), 42);
    EXPECT_TRUE(a == c) << "two instances mask differently yet compare by value";
    // Assigning to the copy must leave the source alone, so the two may not share their masked
    // storage.
    b = ObscuredInt(7);
    EXPECT_EQ(a.Value(), 42);
    EXPECT_EQ(b.Value(), 7);
    ObscuredString s("knight");
    ObscuredString t = s;
    EXPECT_EQ(t.Value(), "knight");
    EXPECT_TRUE(s == ObscuredString("knight"));
    EXPECT_FALSE(s == ObscuredString("Knight"));
}

TEST(BigInteger, ParsesOnlyDecimalIntegersIntoCanonicalText) {
    struct Case {
        const char* text;
        const char* canonical;  // null: refused
    };
    const Case cases[] = {
        {"0", "0"},      {"-0", "0"},        {"+12", "12"},
        {"007", "7"},    {"-00120", "-120"}, {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"", nullptr},   {"-", nullptr},     {"1.5", nullptr},
        {" 1", nullptr}, {"12a", nullptr},   {"--1", nullptr}};
    for (const Case& c : cases) {
        // Sign and leading zeros are normalised: "-00120" becomes "-120", and "-0" loses its sign
        // so that zero has a single form.
        auto parsed = BigInteger::Parse(c.text);
        if (c.canonical == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->ToString(), c.canonical) << c.text;
        }
    }
    // The magnitude is one more than the largest int64_t, so negating the value before printing
    // would overflow.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger().ToString(), "0");
}

}  // namespace
