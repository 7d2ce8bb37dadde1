#pragma once

#include "engine/crypto/Bytes.h"

namespace Engine {

// Password-based key derivation.
class KeyDerivation {
public:
    // PBKDF1 of PKCS #5 v1 with SHA-1: T1 = SHA1(password || salt), Ti = SHA1(Ti-1), the first `length` bytes of
    // the last one. The counter-mode stream derives its AES-128 key so (16 bytes, 100 iterations); it is weak, so
    // nothing new should use it. Any salt length is taken. Throws std::invalid_argument for `iterations` < 1 or
    // `length` outside 1..20: longer keys have no standard PBKDF1 form.
    static Bytes Pbkdf1Sha1(ByteView password, ByteView salt, int iterations, size_t length);

    // PBKDF2 (RFC 8018) with HMAC-SHA256. Throws std::invalid_argument for `iterations` < 1 or `length` 0.
    static Bytes Pbkdf2Sha256(ByteView password, ByteView salt, int iterations, size_t length);
};

}  // namespace Engine
