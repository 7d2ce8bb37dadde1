/*
 * Seals and opens whole messages with AES-256-GCM through libcrypto, using a new context for each
 * call. Both directions check sizes, start the context, feed the associated data and then the
 * text; the order is fixed, since GCM authenticates associated data ahead of the text. Seal
 * appends the tag, and Open returns text only once that tag has been verified.
 */
#include "engine/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace Engine {

namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

void CheckSizes(ByteView key, ByteView nonce, size_t dataSize) {
    if (key.size() != AesGcm::KeySize) throw std::invalid_argument("AES-256-GCM needs a 32-byte key");
    if (nonce.size() != AesGcm::NonceSize) throw std::invalid_argument("AES-256-GCM needs a 12-byte nonce");
    // libcrypto takes lengths as int, so larger sizes would not survive the casts below.
    if (dataSize > INT_MAX) throw std::invalid_argument("AES-256-GCM message too long");
}

Ctx Start(ByteView key, ByteView nonce, bool encrypt) {
    Ctx ctx(EVP_CIPHER_CTX_new());
    // No nonce length is set because 12 bytes is the GCM default in libcrypto.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data(), encrypt) != 1)
        throw std::runtime_error("libcrypto AES-256-GCM set-up failed");
    return ctx;
}

void AddAssociated(EVP_CIPHER_CTX* ctx, ByteView aad) {
    if (aad.empty()) return;
    if (aad.size() > INT_MAX) throw std::invalid_argument("AES-256-GCM associated data too long");
    int length = 0;
    // A null output pointer marks the input as associated data: authenticated, but not encrypted.
    if (EVP_CipherUpdate(ctx, nullptr, &length, aad.data(), static_cast<int>(aad.size())) != 1)
        throw std::runtime_error("libcrypto AES-256-GCM failed");
}

}  // namespace

Bytes AesGcm::Seal(ByteView key, ByteView nonce, ByteView plaintext, ByteView associatedData) {
    CheckSizes(key, nonce, plaintext.size());
    Ctx ctx = Start(key, nonce, true);
    AddAssociated(ctx.get(), associatedData);
    // Room for text and tag: 20 bytes of plaintext give 36, with the tag at offset 20. Empty
    // plaintext gives the tag alone.
    Bytes out(plaintext.size() + TagSize);
    int length = 0;
    if (!plaintext.empty() &&
        EVP_EncryptUpdate(ctx.get(), out.data(), &length, plaintext.data(), static_cast<int>(plaintext.size())) != 1)
        throw std::runtime_error("libcrypto AES-256-GCM encryption failed");
    int tail = 0;
    // The tag exists only after the final call, so reading it has to come last.
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + length, &tail) != 1 ||
        static_cast<size_t>(length + tail) != plaintext.size() ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + plaintext.size()) != 1)
        throw std::runtime_error("libcrypto AES-256-GCM encryption failed");
    return out;
}

std::optional<Bytes> AesGcm::Open(ByteView key, ByteView nonce, ByteView sealed, ByteView associatedData) {
    CheckSizes(key, nonce, sealed.size());
    if (sealed.size() < TagSize) return std::nullopt;
    const size_t textSize = sealed.size() - TagSize;
    Ctx ctx = Start(key, nonce, false);
    AddAssociated(ctx.get(), associatedData);
    Bytes out(textSize);
    int length = 0;
    if (textSize > 0 &&
        EVP_DecryptUpdate(ctx.get(), out.data(), &length, sealed.data(), static_cast<int>(textSize)) != 1)
        throw std::runtime_error("libcrypto AES-256-GCM decryption failed");
    // libcrypto takes the expected tag through a non-const pointer; it only reads it.
    uint8_t tag[TagSize];
    std::copy(sealed.end() - TagSize, sealed.end(), tag);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag) != 1)
        throw std::runtime_error("libcrypto AES-256-GCM decryption failed");
    int tail = 0;
    uint8_t none[TagSize];
    // Decryption has already written the text; only this call checks the tag. For an empty message
    // out.data() may be null, so a scratch buffer stands in. A valid empty message returns empty
    // Bytes, not none.
    if (EVP_DecryptFinal_ex(ctx.get(), out.empty() ? none : out.data() + length, &tail) != 1) {
        // Unverified plaintext must not reach anyone.
        SecureWipe(out);
        return std::nullopt;
    }
    return out;
}

}  // namespace Engine
