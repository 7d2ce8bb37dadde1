/*
 * Produces repeatable pseudo-random numbers from a 32-bit seed. Seeding expands the seed into four
 * state words, and each draw returns a value computed from them and then advances them. The static
 * functions forward to the current runtime's generator, so their callers share one sequence, and
 * one extra draw shifts every later result.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
// k must stay within 1 to 31: at 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : _s) s = SplitMix(x);
    // From an all-zero state the xors and rotation yield only zeros, so the generator would return
    // 0 forever.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    // Taken before _s[1] is changed below; the order of these updates defines the sequence.
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the full int range does not fit in an int. With Range(0, 10), a draw of
    // 0x80000000 gives (2^31 * 10) >> 32 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 per draw.
    const uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const double t = NextUInt() * (1.0 / 4294967295.0);  // [0, 1] inclusive
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

void Random::InitState(uint32_t seed) {
    Runtime::Current().Rng().Seed(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Runtime::Current().Rng().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Runtime::Current().Rng().Range(minInclusive, maxInclusive);
}
float Random::Value() {
    return Runtime::Current().Rng().Range(0.0f, 1.0f);
}

}  // namespace Engine
