/*
 * Keeps one libcrypto cipher context per object, keyed in the constructor and reused by each
 * EncryptBlock call. Moving hands the context over and leaves the source unusable for encryption.
 */
#include "engine/crypto/Aes128Encryptor.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <utility>

namespace Engine {

Aes128Encryptor::Aes128Encryptor(ByteView key) {
    if (key.size() != KeySize) throw std::invalid_argument("AES-128 needs a 16-byte key");
    _ctx = EVP_CIPHER_CTX_new();
    if (_ctx == nullptr || EVP_EncryptInit_ex(_ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(_ctx, 0) != 1) {
        // The destructor doesn't run when a constructor throws, so the context is freed here;
        // freeing null does nothing.
        EVP_CIPHER_CTX_free(_ctx);
        throw std::runtime_error("libcrypto AES-128 set-up failed");
    }
}

Aes128Encryptor::~Aes128Encryptor() {
    EVP_CIPHER_CTX_free(_ctx);
}

Aes128Encryptor::Aes128Encryptor(Aes128Encryptor&& other) noexcept : _ctx(std::exchange(other._ctx, nullptr)) {}

Aes128Encryptor& Aes128Encryptor::operator=(Aes128Encryptor&& other) noexcept {
    if (this != &other) {
        EVP_CIPHER_CTX_free(_ctx);
        _ctx = std::exchange(other._ctx, nullptr);
    }
    return *this;
}

// ECB carries nothing from one block to the next, so the result depends only on key and input,
// whatever was encrypted before.
void Aes128Encryptor::EncryptBlock(std::span<const uint8_t, BlockSize> in, std::span<uint8_t, BlockSize> out) {
    if (_ctx == nullptr) throw std::logic_error("AES-128 encryptor was moved from");
    int length = 0;
    if (EVP_EncryptUpdate(_ctx, out.data(), &length, in.data(), static_cast<int>(BlockSize)) != 1 ||
        length != static_cast<int>(BlockSize))
        throw std::runtime_error("libcrypto AES-128 block encryption failed");
}

}  // namespace Engine
