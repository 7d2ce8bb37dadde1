/*
 * Checks the hash, HMAC, block cipher, key derivation and GCM code against published values, then
 * checks how each refuses bad input. Inputs and expected results are mostly written as hex text,
 * turned into bytes for the call and back into lowercase text for the comparison. The GCM tests
 * also seal a message and open it again, both unchanged and with single changes to message, key,
 * nonce or header. Wrong sizes are expected to throw, while a failed authentication gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes128Encryptor.h"
#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/KeyDerivation.h"
#include "engine/crypto/SecureRandom.h"

using namespace Engine;

namespace {

// A typing error in a vector fails the test with the text shown, and the test goes on with empty
// bytes, because dereferencing an empty optional would be undefined.
Bytes Hex(std::string_view hex) {
    auto bytes = FromHex(hex);
    EXPECT_TRUE(bytes.has_value()) << hex;
    return bytes.value_or(Bytes{});
}

// FIPS 180 examples.
struct DigestCase {
    const char* name;
    // Held as a string rather than a pointer because the longest message is built at run time.
    std::string message;
    const char* sha1;
    const char* sha256;
    friend void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }
};

class DigestVectors : public ::testing::TestWithParam<DigestCase> {};

TEST_P(DigestVectors, MatchPublishedDigests) {
    const DigestCase& c = GetParam();
    EXPECT_EQ(ToHex(Hash::Sha1(AsBytes(c.message))), c.sha1);
    EXPECT_EQ(ToHex(Hash::Sha256(AsBytes(c.message))), c.sha256);
}

// The lengths matter as much as the text. The 56 bytes of two_blocks leave no room in a 64-byte
// block for the padding and the length, which forces a second block. The million bytes are exactly
// 15625 blocks, so the padding fills a block of its own.
INSTANTIATE_TEST_SUITE_P(
    Fips180, DigestVectors,
    ::testing::Values(DigestCase{"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
                                 "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      DigestCase{"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
                                 "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      DigestCase{"two_blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                 "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
                                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      DigestCase{"million_a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
                                 "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& info) { return std::string(info.param.name); });

// RFC 4231 test cases 1-7 (case 5 publishes only the first 128 bits).
struct HmacCase {
    const char* name;
    Bytes key;
    Bytes data;
    const char* mac;
    friend void PrintTo(const HmacCase& c, std::ostream* os) { *os << c.name; }
};

class HmacVectors : public ::testing::TestWithParam<HmacCase> {};

TEST_P(HmacVectors, MatchRfc4231) {
    const HmacCase& c = GetParam();
    std::string mac = ToHex(Hash::HmacSha256(c.key, c.data));
    // Compares only as many digits as the case lists, so the truncated case checks 32 hex digits,
    // or 128 bits, and the others all 64.
    EXPECT_EQ(mac.substr(0, std::string(c.mac).size()), c.mac);
}

// Serves as the message of case 7; the key there is 131 repeated bytes.
const std::string kLargeKeyText =
    "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
    "hashed before being used by the HMAC algorithm.";

// SHA-256 works on 64-byte blocks, so HMAC first hashes the 131-byte keys of cases 6 and 7 down to
// 32 bytes. The shorter keys are padded with zeros instead.
INSTANTIATE_TEST_SUITE_P(
    Rfc4231, HmacVectors,
    ::testing::Values(HmacCase{"case1", Bytes(20, 0x0b), ToByteVector("Hi There"),
                               "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
                      HmacCase{"case2", ToByteVector("Jefe"), ToByteVector("what do ya want for nothing?"),
                               "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
                      HmacCase{"case3", Bytes(20, 0xaa), Bytes(50, 0xdd),
                               "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
                      HmacCase{"case4", Hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd),
                               "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
                      HmacCase{"case5_truncated", Bytes(20, 0x0c), ToByteVector("Test With Truncation"),
                               "a3b6167473100ee06e0c796c2955552b"},
                      HmacCase{"case6_long_key", Bytes(131, 0xaa),
                               ToByteVector("Test Using Larger Than Block-Size Key - Hash Key First"),
                               "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
                      HmacCase{"case7_long_key_and_data", Bytes(131, 0xaa), ToByteVector(kLargeKeyText),
                               "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Aes128Encryptor, MatchesFips197AndSp80038aEcbBlocks) {
    struct Block {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Block blocks[] = {
        // FIPS 197 appendix C.1
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        // SP 800-38A F.1.1, one key for four blocks: the key schedule is reused between calls
        {"2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a", "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "ae2d8a571e03ac9c9eb76fac45af8e51", "f5d3d58503b9699de785895a96fdbaaf"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "30c81c46a35ce411e5fbc1191a0a52ef", "43b1cd7f598ece23881b00e3ed030688"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "f69f2445df4f9b17ad2b417be66c3710", "7b0c785e27e8ad3f8223207104725dd4"},
    };
    // One encryptor serves the four blocks that share this key, so a call that damaged the
    // expanded key would spoil the blocks after it.
    Aes128Encryptor sp(Hex(blocks[1].key));
    for (const Block& b : blocks) {
        Bytes in = Hex(b.plain);
        Bytes out(16);
        // The string_view makes this a comparison of text; two plain char pointers would compare
        // addresses.
        if (std::string_view(b.key) == blocks[1].key) {
            // The block size is part of the span's type, and a span of fixed extent must be built
            // with exactly that length. The output buffer is therefore sized to 16 before the
            // call.
            sp.EncryptBlock(std::span<const uint8_t, 16>(in.data(), 16), std::span<uint8_t, 16>(out.data(), 16));
        } else {
            Aes128Encryptor single(Hex(b.key));
            single.EncryptBlock(std::span<const uint8_t, 16>(in.data(), 16), std::span<uint8_t, 16>(out.data(), 16));
        }
        EXPECT_EQ(ToHex(out), b.cipher) << b.plain;
    }
}

TEST(Aes128Encryptor, RefusesKeysOfOtherSizes) {
    EXPECT_THROW(Aes128Encryptor(Bytes(15)), std::invalid_argument);
    // 32 bytes is a valid AES key size, but for AES-256; this class takes 16 and must not silently
    // use a part of a longer key.
    EXPECT_THROW(Aes128Encryptor(Bytes(32)), std::invalid_argument);
}

TEST(KeyDerivation, Pbkdf1MatchesPublishedValueAndRefusesLongKeys) {
    // Published PBKDF1-SHA1 example: password "password", salt 78578E5A5D63CB06, 1000 iterations, 16 bytes.
    Bytes key = KeyDerivation::Pbkdf1Sha1(AsBytes("password"), Hex("7884010CBC1B66C5"), 1000, 16);
    EXPECT_EQ(ToHex(key), "dc19847e05c64d2faf10ebfb4a3d2a20");
    // The 16-byte key is the first bytes of the full 20-byte result.
    Bytes full = KeyDerivation::Pbkdf1Sha1(AsBytes("password"), Hex("7884010CBC1B66C5"), 1000, 20);
    // A shorter request must only cut the result, not change it.
    EXPECT_TRUE(std::equal(key.begin(), key.end(), full.begin()));
    // PBKDF1 cannot give more than one digest, which is 20 bytes for SHA-1, so 21 is the first
    // length to refuse. Zero iterations are refused as well.
    EXPECT_THROW(KeyDerivation::Pbkdf1Sha1(AsBytes("p"), {}, 100, 21), std::invalid_argument);
    EXPECT_THROW(KeyDerivation::Pbkdf1Sha1(AsBytes("p"), {}, 0, 16), std::invalid_argument);
}

// 64 bytes take two SHA-256 outputs of 32, so the second half of each value checks that the block
// counter moves on. The first case runs a single iteration, the second many, which covers the
// chaining of rounds.
TEST(KeyDerivation, Pbkdf2MatchesRfc7914) {
    EXPECT_EQ(ToHex(KeyDerivation::Pbkdf2Sha256(AsBytes("passwd"), AsBytes("salt"), 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(ToHex(KeyDerivation::Pbkdf2Sha256(AsBytes("Password"), AsBytes("NaCl"), 80000, 64)),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
              "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

// The AES-256 cases (13-16) of the GCM test vectors published with the mode.
struct GcmCase {
    const char* name;
    const char* key;
    const char* nonce;
    const char* aad;
    const char* plain;
    const char* cipher;
    const char* tag;
    friend void PrintTo(const GcmCase& c, std::ostream* os) { *os << c.name; }
};

class GcmVectors : public ::testing::TestWithParam<GcmCase> {};

TEST_P(GcmVectors, SealAndOpenMatchPublishedValues) {
    const GcmCase& c = GetParam();
    // Plaintext comes before the additional data in Seal, and Open takes the sealed bytes in the
    // same place. Both are byte sequences, so swapping them would still compile.
    Bytes sealed = AesGcm::Seal(Hex(c.key), Hex(c.nonce), Hex(c.plain), Hex(c.aad));
    // The sealed form is the ciphertext with the 16-byte tag directly behind it, with the nonce
    // left out; the caller has to keep the nonce for Open.
    EXPECT_EQ(ToHex(sealed), std::string(c.cipher) + c.tag);
    auto opened = AesGcm::Open(Hex(c.key), Hex(c.nonce), sealed, Hex(c.aad));
    // Stops the test here on failure, since the next line dereferences the result.
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(ToHex(*opened), c.plain);
}

const char* kKey15 = "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308";
const char* kZeroKey = "0000000000000000000000000000000000000000000000000000000000000000";

// The sizes cover the edges: no plaintext, where the sealed form is the tag alone; one whole
// block; four whole blocks; and 60 bytes, whose last block is only 12 long, together with 20 bytes
// of additional data that also end in a partial block.
INSTANTIATE_TEST_SUITE_P(
    Gcm, GcmVectors,
    ::testing::Values(
        GcmCase{"case13_empty", kZeroKey, "000000000000000000000000", "", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
        GcmCase{"case14_zero_block", kZeroKey, "000000000000000000000000", "", "00000000000000000000000000000000",
                "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
        GcmCase{"case15_four_blocks", kKey15, "cafebabefacedbaddecaf888", "",
                "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
                "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
                "b094dac5d93471bdec1a502270e3cc6c"},
        GcmCase{"case16_with_aad", kKey15, "cafebabefacedbaddecaf888", "feedfacedeadbeeffeedfacedeadbeefabaddad2",
                "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39",
                "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662",
                "76fc6ece0f4e1768cddf8853bb2d551b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AesGcm, OpenRefusesEveryChange) {
    const Bytes key = Hex(kKey15);
    const Bytes nonce = Hex("cafebabefacedbaddecaf888");
    const Bytes aad = ToByteVector("header");
    const Bytes sealed = AesGcm::Seal(key, nonce, AsBytes("forty coins and a sword"), aad);
    // The unchanged message must open first, or the refusals below would prove nothing.
    ASSERT_TRUE(AesGcm::Open(key, nonce, sealed, aad).has_value());

    // Flips one bit in each byte in turn, covering the 23 bytes of ciphertext as well as the 16 of
    // the tag.
    for (size_t i = 0; i < sealed.size(); ++i) {
        Bytes changed = sealed;
        changed[i] ^= 0x01;
        EXPECT_FALSE(AesGcm::Open(key, nonce, changed, aad).has_value()) << "byte " << i;
    }
    Bytes otherKey = key;
    otherKey[31] ^= 0x80;
    EXPECT_FALSE(AesGcm::Open(otherKey, nonce, sealed, aad).has_value());
    EXPECT_FALSE(AesGcm::Open(key, Hex("cafebabefacedbaddecaf889"), sealed, aad).has_value());
    // The additional data is not part of the sealed bytes, yet the tag covers it, so one changed
    // letter is enough to refuse.
    EXPECT_FALSE(AesGcm::Open(key, nonce, sealed, AsBytes("headeR")).has_value());
    EXPECT_FALSE(AesGcm::Open(key, nonce, ByteView(sealed).first(sealed.size() - 1), aad).has_value());
    // Too short to hold even a tag: this must be refused before the ciphertext length is worked
    // out by subtraction, which would wrap around below zero.
    EXPECT_FALSE(AesGcm::Open(key, nonce, ByteView(sealed).first(AesGcm::TagSize - 1), aad).has_value());
    // Wrong key and nonce sizes are mistakes of the caller and throw, unlike altered data, which
    // gives an empty result.
    EXPECT_THROW(AesGcm::Seal(Bytes(16), nonce, {}, {}), std::invalid_argument);
    EXPECT_THROW(AesGcm::Open(key, Bytes(8), sealed, aad), std::invalid_argument);
}

TEST(SecureRandom, GivesFreshBytesOfTheAskedLength) {
    Bytes a = SecureRandom::Generate(32);
    Bytes b = SecureRandom::Generate(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal draws of 32 random bytes have a chance of 1 in 2^256, so equality means the
    // generator repeats itself.
    EXPECT_NE(a, b);
    EXPECT_TRUE(SecureRandom::Generate(0).empty());
}

TEST(Bytes, HexRoundTripAndRejectsBadText) {
    // Both letter cases are read, and lowercase is written, which is why the expected texts in
    // these tests are lowercase.
    EXPECT_EQ(ToHex(*FromHex("00Ff10aB")), "00ff10ab");
    // Three digits do not make whole bytes, so an odd length is refused instead of being padded.
    EXPECT_FALSE(FromHex("abc").has_value());
    EXPECT_FALSE(FromHex("zz").has_value());
}

}  // namespace
