#pragma once

#include <optional>

#include "engine/crypto/Bytes.h"

namespace Engine {

// AES-256-GCM authenticated encryption. A nonce must never repeat under one key: take a fresh random one for
// every message.
class AesGcm {
public:
    static constexpr size_t KeySize = 32;
    static constexpr size_t NonceSize = 12;
    static constexpr size_t TagSize = 16;

    // Ciphertext followed by the 16-byte tag. Throws std::invalid_argument for a key or nonce of the wrong size.
    static Bytes Seal(ByteView key, ByteView nonce, ByteView plaintext, ByteView associatedData);
    // The plaintext, or none when the tag does not verify (wrong key, changed bytes, changed associated data,
    // too short). Throws std::invalid_argument for a key or nonce of the wrong size.
    static std::optional<Bytes> Open(ByteView key, ByteView nonce, ByteView sealed, ByteView associatedData);
};

}  // namespace Engine
