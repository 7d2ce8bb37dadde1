/*
 * These tests compare SHA-256 and HMAC-SHA-256 results, written as lowercase hex, with fixed
 * expected values, and check the length, alphabet and variation of random texts. Texts and keys
 * outside ASCII are given as UTF-8 bytes, so the hashes must be taken over those bytes as they
 * stand.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/HashUtility.h"

using namespace BrelFramework::Fw;

TEST(HashUtilityTest, DigestsMatchPublishedValues) {
    struct Case {
        const char* text;
        const char* sha256;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // UTF-8 bytes of "é€"
        {"\xC3\xA9\xE2\x82\xAC", "f0165711145fd4315008feb1f589eb75f63fb382417be0782a1c1cab418bc0c4"},
    };
    for (const Case& c : cases) EXPECT_EQ(HashUtility::Sha256Hex(c.text), c.sha256) << c.text;

    // RFC 4231, test case 2
    EXPECT_EQ(HashUtility::HmacSha256Hex("what do ya want for nothing?", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Text and key as UTF-8 ("Grüße" under "ключ")
    EXPECT_EQ(HashUtility::HmacSha256Hex("Gr\xC3\xBC\xC3\x9F"
                                         "e",
                                         "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"),
              "cd933c4c6135a875d6a57305b06535f9fd87e14f84863be70d97f3b3532d4496");
}

TEST(HashUtilityTest, RandomTextsHaveTheLengthAskedAndOnlyAlphabetCharacters) {
    EXPECT_EQ(HashUtility::GetRandomText(0), "");
    // A negative length is treated like zero and gives an empty text, not an error.
    EXPECT_EQ(HashUtility::GetRandomText(-5), "");
    const std::string a = HashUtility::GetRandomText(16);
    ASSERT_EQ(a.size(), 16u);
    for (char c : a) EXPECT_NE(HashUtility::RandomTextAlphabet.find(c), std::string_view::npos) << c;
    EXPECT_NE(a, HashUtility::GetRandomText(16)) << "two calls in the same instant differ";
    EXPECT_EQ(HashUtility::GetRandomText(1000).size(), 1000u);
}
