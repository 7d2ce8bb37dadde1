/*
 * Computes SHA-1, SHA-256 and HMAC-SHA256 in single libcrypto calls, returning fixed-size arrays
 * and throwing std::runtime_error when libcrypto fails.
 */
#include "engine/crypto/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Engine {

namespace {
// N must equal the output size of md, 20 for SHA-1 and 32 for SHA-256: EVP_Digest writes that many
// bytes into the array before the length is compared.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, ByteView data) {
    std::array<uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 || length != N)
        throw std::runtime_error("libcrypto digest failed");
    return out;
}
}  // namespace

Sha1Digest Hash::Sha1(ByteView data) {
    return Digest<20>(EVP_sha1(), data);
}

Sha256Digest Hash::Sha256(ByteView data) {
    return Digest<32>(EVP_sha256(), data);
}

Sha256Digest Hash::HmacSha256(ByteView key, ByteView data) {
    Sha256Digest out{};
    unsigned int length = 0;
    // HMAC() takes a null key pointer as "no key"; an empty key must still be a valid pointer.
    static const uint8_t emptyKey = 0;
    const uint8_t* keyData = key.empty() ? &emptyKey : key.data();
    if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data.data(), data.size(), out.data(), &length) ==
            nullptr ||
        length != out.size())
        throw std::runtime_error("libcrypto HMAC failed");
    return out;
}

}  // namespace Engine
