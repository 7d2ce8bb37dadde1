/*
 * Fills buffers from libcrypto's random generator, throwing when it fails.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Engine {

void SecureRandom::Fill(std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        // RAND_bytes takes an int length, so larger buffers are filled in several chunks. An empty
        // span makes no call.
        size_t chunk = std::min<size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1)
            throw std::runtime_error("the system random generator failed");
        done += chunk;
    }
}

Bytes SecureRandom::Generate(size_t count) {
    Bytes bytes(count);
    Fill(bytes);
    return bytes;
}

}  // namespace Engine
