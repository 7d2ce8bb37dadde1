/*
 * Checks a stream wrapper that encrypts and decrypts by XOR with an AES counter keystream. The
 * byte at stream position p uses keystream block p / 16 + 1, so the position alone selects the
 * keystream and any offset can be read without reading what comes before. Expected values come
 * from precomputed keystream blocks, compared with the raw bytes held by the MemoryStream
 * underneath. Other tests cover short reads, ownership of the base stream and the errors for bad
 * use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "framework/core/AesCryptoStream.h"
#include "framework/core/MemoryStream.h"

using namespace BrelFramework::Fw;

namespace {

// Keystream blocks for this password and salt, made outside the program: PBKDF1-SHA1 (100 iterations) gives the
// key 2c8c2c60a4814aaf16133c4d66c51b51, and AES-128-ECB of each counter block gives these.
const std::string kPassword = "correct horse";
const std::vector<uint8_t> kSalt{1, 2, 3, 4, 5, 6, 7, 8};
const char* kKeystreamBlock1 = "8dd03e97d2692a517c6383f01b17d24a";
const char* kKeystreamBlock2 = "cd705fe52abb97e39dac0f91fe8a060e";
const char* kKeystreamBlock3 = "3388b614fa5fb46cb46223cba23b6520";

// Joins the decoded blocks in the order given. When the list starts with block 1, index i of the
// result is the keystream byte for stream position i.
std::vector<uint8_t> Keystream(std::initializer_list<const char*> blocks) {
    std::vector<uint8_t> out;
    for (const char* hex : blocks) {
        auto bytes = Engine::FromHex(hex);
        out.insert(out.end(), bytes->begin(), bytes->end());
    }
    return out;
}

// Makes n bytes counting up from `first`, so a byte's value tells its index. Counting(5, 17) gives
// 17, 18, 19, 20, 21.
std::vector<uint8_t> Counting(size_t n, uint8_t first = 0) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// The order of the members matters: `crypto` is built from `base`, and members are initialised in
// declaration order. The shared pointer lets a test inspect or move the base stream behind the
// wrapper's back.
struct Pair {
    std::shared_ptr<MemoryStream> base = std::make_shared<MemoryStream>();
    std::unique_ptr<AesCryptoStream> crypto = std::make_unique<AesCryptoStream>(base, kPassword, kSalt);
};

// A stream that lies about how much it read: it fills the whole range but reports fewer bytes.
class ShortReadStream : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    int Read(std::span<uint8_t> buffer, int offset, int count) override {
        const int n = MemoryStream::Read(buffer, offset, count);
        return n > 3 ? 3 : n;
    }
};

// Reads and writes both need the position to pick their keystream, so with this base neither can
// go ahead.
class NoPositionStream : public MemoryStream {
public:
    int64_t Position() const override { throw std::logic_error("no position"); }
};

}  // namespace

TEST(AesCryptoStreamTest, CounterBlockHoldsTheBlockNumberPlusOneLittleEndian) {
    // 20 / 16 is block 1, and one more gives 2, stored in the first byte.
    const auto at20 = AesCryptoStream::CounterBlock(20);
    EXPECT_EQ(Engine::ToHex(at20), "02000000000000000000000000000000");
    // Positions 0 to 15 lie in the same block and so must share a counter.
    EXPECT_EQ(Engine::ToHex(AesCryptoStream::CounterBlock(0)), Engine::ToHex(AesCryptoStream::CounterBlock(15)));
    // Block 0x1234 plus one is 0x1235, whose low byte 35 comes first.
    EXPECT_EQ(Engine::ToHex(AesCryptoStream::CounterBlock(16LL * 0x1234)), "35120000000000000000000000000000");
}

TEST(AesCryptoStreamTest, WrittenBytesAreTheKeystreamAndReadBackAsWritten) {
    Pair p;
    // 40 bytes cover two whole blocks and half of a third, so both block changes and a partial
    // last block are tested. Starting at 7 keeps the plain bytes different from their positions.
    const std::vector<uint8_t> plain = Counting(40, 7);
    std::vector<uint8_t> buffer = plain;
    p.crypto->Write(buffer, 0, 40);
    EXPECT_EQ(p.crypto->Position(), 40);
    // Write encrypts in place: afterwards the caller's buffer no longer holds the plain text.
    EXPECT_EQ(buffer, p.base->Bytes()) << "the caller's buffer holds what was written to the base stream";

    const std::vector<uint8_t> keystream = Keystream({kKeystreamBlock1, kKeystreamBlock2, kKeystreamBlock3});
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(p.base->Bytes()[i], plain[i] ^ keystream[i]) << "position " << i;

    // XOR with the same keystream undoes itself, so going back to position 0 and reading restores
    // the plain bytes.
    p.crypto->Seek(0, SeekOrigin::Begin);
    std::vector<uint8_t> back(40);
    EXPECT_EQ(p.crypto->Read(back, 0, 40), 40);
    EXPECT_EQ(back, plain);
}

TEST(AesCryptoStreamTest, AReadAtPosition20UsesCounterTwoAndItsBytesFourToSeven) {
    Pair p;
    std::vector<uint8_t> zeros(40, 0);
    p.base->Write(zeros, 0, 40);  // plain zeros in the base: what is read is the keystream itself
    // Position 20 is byte 20 % 16 = 4 of the second block, so four bytes take its bytes 4 to 7.
    p.crypto->SetPosition(20);
    std::vector<uint8_t> out(4);
    ASSERT_EQ(p.crypto->Read(out, 0, 4), 4);
    const std::vector<uint8_t> block2 = Keystream({kKeystreamBlock2});
    EXPECT_EQ(out, std::vector<uint8_t>(block2.begin() + 4, block2.begin() + 8));
    EXPECT_EQ(p.base->Position(), 24);
}

TEST(AesCryptoStreamTest, WriteTransformsExactlyItsRangeOfTheCallersBuffer) {
    Pair p;
    std::vector<uint8_t> buffer = Counting(20, 100);
    const std::vector<uint8_t> before = buffer;
    // The offset 5 counts in the buffer, not in the stream. The stream is still at 0, so buffer[5]
    // pairs with keystream byte 0.
    p.crypto->Write(buffer, 5, 10);
    const std::vector<uint8_t> keystream = Keystream({kKeystreamBlock1});
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (i < 5 || i >= 15)
            EXPECT_EQ(buffer[i], before[i]) << i;
        else
            EXPECT_EQ(buffer[i], before[i] ^ keystream[i - 5]) << i;
    }
    EXPECT_EQ(p.base->Bytes(), std::vector<uint8_t>(buffer.begin() + 5, buffer.begin() + 15));
}

TEST(AesCryptoStreamTest, SeekingTheBaseStreamMovesTheKeystream) {
    Pair p;
    std::vector<uint8_t> a = Counting(30);
    p.crypto->Write(a, 0, 30);
    // The wrapper must take its position from the base stream on every call. A position of its own
    // would still be 30 here and decrypt with the wrong bytes.
    p.base->SetPosition(17);  // directly on the base stream
    std::vector<uint8_t> out(5);
    ASSERT_EQ(p.crypto->Read(out, 0, 5), 5);
    EXPECT_EQ(out, Counting(5, 17));
    // Two before the end of 30 bytes is 28.
    EXPECT_EQ(p.crypto->Seek(-2, SeekOrigin::End), 28);
    EXPECT_EQ(p.crypto->Length(), 30);
}

TEST(AesCryptoStreamTest, AShortReadLeavesTheCallersBytesBeyondItAlone) {
    auto base = std::make_shared<MemoryStream>(std::vector<uint8_t>(10, 0));
    AesCryptoStream crypto(base, kPassword, kSalt);
    // Of the 10 bytes in the base, 10 - 6 = 4 remain, fewer than the 8 asked for.
    crypto.SetPosition(6);
    // The 0xEE filler shows whether a byte past the end of the read was touched.
    std::vector<uint8_t> out(8, 0xEE);
    ASSERT_EQ(crypto.Read(out, 0, 8), 4) << "four bytes are left";
    const std::vector<uint8_t> keystream = Keystream({kKeystreamBlock1});
    EXPECT_EQ(out,
              (std::vector<uint8_t>{keystream[6], keystream[7], keystream[8], keystream[9], 0xEE, 0xEE, 0xEE, 0xEE}));
    std::vector<uint8_t> tail(8, 0xEE);
    EXPECT_EQ(crypto.Read(tail, 0, 8), 0) << "at the end";
    EXPECT_EQ(tail, std::vector<uint8_t>(8, 0xEE));

    // A base stream that reports fewer bytes than it touched: only the reported ones are decrypted.
    auto liar = std::make_shared<ShortReadStream>(std::vector<uint8_t>(10, 0));
    AesCryptoStream overReported(liar, kPassword, kSalt);
    std::vector<uint8_t> part(6, 0);
    EXPECT_EQ(overReported.Read(part, 0, 6), 3);
    // The base wrote zeros to all six places. The last three stay zero only if decryption stops at
    // the reported count; otherwise they would show keystream bytes.
    EXPECT_EQ(part, (std::vector<uint8_t>{keystream[0], keystream[1], keystream[2], 0, 0, 0}));
}

TEST(AesCryptoStreamTest, DisposingDisposesTheBaseStreamOnlyWhileItIsOwned) {
    auto kept = std::make_shared<MemoryStream>();
    {
        AesCryptoStream crypto(kept, kPassword, kSalt);
        crypto.SetOwnsBaseStream(false);
        EXPECT_FALSE(crypto.OwnsBaseStream());
        // Leaving the scope afterwards also runs the destructor, so the checks on `kept` below
        // cover both ways of disposing.
        crypto.Dispose();
        EXPECT_TRUE(crypto.IsDisposed());
        EXPECT_THROW(crypto.Position(), std::logic_error);
    }
    EXPECT_FALSE(kept->IsDisposed());
    EXPECT_TRUE(kept->CanWrite());

    auto owned = std::make_shared<MemoryStream>();
    {
        AesCryptoStream crypto(owned, kPassword, kSalt);
        // Owning the base stream is the default, so a caller who wants to go on using it has to
        // opt out.
        EXPECT_TRUE(crypto.OwnsBaseStream());
    }
    EXPECT_TRUE(owned->IsDisposed()) << "destruction disposes, like an explicit Dispose";
}

TEST(AesCryptoStreamTest, BadUseFailsInsteadOfTouchingMemory) {
    EXPECT_THROW(AesCryptoStream(nullptr, kPassword, kSalt), std::invalid_argument);
    Pair p;
    std::vector<uint8_t> buffer(8);
    // 4 + 5 = 9 runs one past the 8-byte buffer.
    EXPECT_THROW(p.crypto->Write(buffer, 4, 5), std::out_of_range);
    EXPECT_THROW(p.crypto->Read(buffer, -1, 2), std::out_of_range);
    // The range check comes before any output: a rejected write leaves nothing in the base stream.
    EXPECT_TRUE(p.base->Bytes().empty());

    auto readOnly = std::make_shared<MemoryStream>(std::vector<uint8_t>(4), false);
    AesCryptoStream crypto(readOnly, kPassword, kSalt);
    EXPECT_FALSE(crypto.CanWrite());
    EXPECT_THROW(crypto.Write(buffer, 0, 4), std::logic_error) << "the base stream's error reaches the caller";

    // An error from the base's Position has to reach the caller, since a guessed position would
    // give wrong bytes without any sign of it.
    AesCryptoStream blind(std::make_shared<NoPositionStream>(), kPassword, kSalt);
    EXPECT_THROW(blind.Read(buffer, 0, 4), std::logic_error);
    EXPECT_THROW(blind.Write(buffer, 0, 4), std::logic_error);
}
