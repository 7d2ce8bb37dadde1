/*
 * Turns raw digests into hexadecimal text and draws random text by rejection sampling over a small
 * pool of random bytes.
 */
#include "framework/core/HashUtility.h"

#include <array>
#include <cstdint>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"

namespace BrelFramework::Fw {

std::string HashUtility::Sha256Hex(std::string_view text) {
    return Engine::ToHex(Engine::Hash::Sha256(Engine::AsBytes(text)));
}

std::string HashUtility::HmacSha256Hex(std::string_view text, std::string_view key) {
    // The engine call takes the key first, the reverse of this method's own order.
    return Engine::ToHex(Engine::Hash::HmacSha256(Engine::AsBytes(key), Engine::AsBytes(text)));
}

std::string HashUtility::GetRandomText(int length) {
    if (length <= 0) return {};
    // With 62 characters the limit below is 256 / 62 * 62 = 248: byte 247 gives index 61, while
    // 248 to 255 are dropped.
    constexpr unsigned kAlphabet = RandomTextAlphabet.size();
    // Bytes at or above the last whole multiple of the alphabet are drawn again, so every character is equally likely.
    constexpr unsigned kLimit = 256 / kAlphabet * kAlphabet;
    std::string text;
    text.reserve(static_cast<size_t>(length));
    std::array<uint8_t, 64> pool{};
    // Starts as if used up, so the first pass fills the pool before reading it.
    size_t next = pool.size();
    while (text.size() < static_cast<size_t>(length)) {
        if (next == pool.size()) {
            Engine::SecureRandom::Fill(pool);
            next = 0;
        }
        const unsigned b = pool[next++];
        if (b < kLimit) text.push_back(RandomTextAlphabet[b % kAlphabet]);
    }
    return text;
}

}  // namespace BrelFramework::Fw
