#pragma once

#include "engine/crypto/Bytes.h"

struct evp_cipher_ctx_st;

namespace Engine {

// AES-128 encryption of single 16-byte blocks (ECB, no padding): the block function a counter-mode stream is
// built on. The key schedule is set up once, so encrypting many counter blocks costs one call each.
class Aes128Encryptor {
public:
    static constexpr size_t KeySize = 16;
    static constexpr size_t BlockSize = 16;

    // Throws std::invalid_argument unless the key has 16 bytes.
    explicit Aes128Encryptor(ByteView key);
    ~Aes128Encryptor();
    Aes128Encryptor(Aes128Encryptor&& other) noexcept;
    Aes128Encryptor& operator=(Aes128Encryptor&& other) noexcept;
    Aes128Encryptor(const Aes128Encryptor&) = delete;
    Aes128Encryptor& operator=(const Aes128Encryptor&) = delete;

    void EncryptBlock(std::span<const uint8_t, BlockSize> in, std::span<uint8_t, BlockSize> out);

private:
    evp_cipher_ctx_st* _ctx = nullptr;
};

}  // namespace Engine
