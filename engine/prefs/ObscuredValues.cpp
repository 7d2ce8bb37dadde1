/*
 * Masks come from one process-wide SplitMix generator, and a string is XORed with a key stream
 * that the same function makes from the string's key, so Apply both masks and restores.
 */
#include "engine/prefs/ObscuredValues.h"

#include "engine/crypto/SecureRandom.h"

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

uint64_t NextObscureMask() {
    // Seeded once from the system generator; masks need to be unpredictable, not secret.
    static uint64_t state = [] {
        uint64_t seed = 0;
        SecureRandom::Fill({reinterpret_cast<uint8_t*>(&seed), sizeof seed});
        return seed;
    }();
    return SplitMix(state);
}

ObscuredString::ObscuredString(std::string_view value) : _masked(value), _key(NextObscureMask()) {
    Apply(_masked, _key);
}

std::string ObscuredString::Value() const {
    std::string plain = _masked;
    Apply(plain, _key);
    return plain;
}

void ObscuredString::Apply(std::string& bytes, uint64_t key) {
    uint64_t state = key;
    uint64_t block = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 8 == 0) block = SplitMix(state);
        // Byte i takes byte i % 8 of the current block, lowest first: byte 10 uses bits 16 to 23
        // of the second block.
        bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ static_cast<uint8_t>(block >> (8 * (i % 8))));
    }
}

}  // namespace Engine
