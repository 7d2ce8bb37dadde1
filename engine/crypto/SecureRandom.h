#pragma once

#include "engine/crypto/Bytes.h"

namespace Engine {

// Bytes from the system's cryptographic generator (salts, nonces, masks).
class SecureRandom {
public:
    // Throws std::runtime_error when the generator cannot deliver.
    static void Fill(std::span<uint8_t> out);
    static Bytes Generate(size_t count);
};

}  // namespace Engine
