#pragma once

#include <cstdint>

namespace Engine {

// xoshiro128** generator: fast, small state, the same sequence for the same seed on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0x5EED1234u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextUInt();
    // Uniform in [0, 1).
    double NextDouble() { return (NextUInt() >> 8) * (1.0 / 16777216.0); }
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);

private:
    uint32_t _s[4];
};

// The engine's one generator (of the current runtime).
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace Engine
