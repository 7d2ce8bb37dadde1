/*
 * Declares fixed-size digest arrays and static hash functions that keep no state between calls, so
 * data must be passed whole.
 */
#pragma once

#include <array>

#include "engine/crypto/Bytes.h"

namespace Engine {

using Sha1Digest = std::array<uint8_t, 20>;
using Sha256Digest = std::array<uint8_t, 32>;

// One-shot digests over libcrypto.
class Hash {
public:
    static Sha1Digest Sha1(ByteView data);
    static Sha256Digest Sha256(ByteView data);
    static Sha256Digest HmacSha256(ByteView key, ByteView data);
};

}  // namespace Engine
