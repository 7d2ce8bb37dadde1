/*
 * Turns a password and salt into key bytes, either by the older PBKDF1 built on Hash::Sha1 or by
 * libcrypto's PBKDF2. Both check iterations and length before any hashing.
 */
#include "engine/crypto/KeyDerivation.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "engine/crypto/Hash.h"

namespace Engine {

Bytes KeyDerivation::Pbkdf1Sha1(ByteView password, ByteView salt, int iterations, size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF1 needs at least one iteration");
    // PBKDF1 cuts the key out of a single SHA-1 digest, which caps it at 20 bytes.
    if (length < 1 || length > Sha1Digest{}.size()) throw std::invalid_argument("PBKDF1-SHA1 gives 1 to 20 bytes");
    Bytes first(password.begin(), password.end());
    first.insert(first.end(), salt.begin(), salt.end());
    Sha1Digest t = Hash::Sha1(first);
    SecureWipe(first);
    // Starts at 1 because the hash of password and salt counts as the first iteration: 100
    // iterations are that hash plus 99 here.
    for (int i = 1; i < iterations; ++i) t = Hash::Sha1(t);
    Bytes key(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(length));
    SecureWipe(t);
    return key;
}

Bytes KeyDerivation::Pbkdf2Sha256(ByteView password, ByteView salt, int iterations, size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    if (length == 0) throw std::invalid_argument("PBKDF2 needs a key length");
    // PBKDF2 joins as many 32-byte blocks as needed, so 40 bytes take two.
    Bytes key(length);
    // libcrypto reads a null password as "no password"; an empty one must still be a valid pointer.
    static const char empty = 0;
    const char* pass = password.empty() ? &empty : reinterpret_cast<const char*>(password.data());
    static const uint8_t emptySalt = 0;
    const uint8_t* saltData = salt.empty() ? &emptySalt : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltData, static_cast<int>(salt.size()), iterations,
                          EVP_sha256(), static_cast<int>(length), key.data()) != 1)
        throw std::runtime_error("libcrypto PBKDF2 failed");
    return key;
}

}  // namespace Engine
