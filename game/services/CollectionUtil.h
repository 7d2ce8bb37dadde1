#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// Shuffles on the engine's generator (so a seeded run deals the same deck) and resizes saved per-card arrays.
class CollectionUtil {
public:
    // Fisher-Yates from the end; no draw for fewer than two elements.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleWith(list, [](int lo, int hi) { return Engine::Random::Range(lo, hi); });
    }
    // The same draws on the given generator (the engine's one gives the same order as above).
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::RandomGenerator& rng) {
        ShuffleWith(list, [&rng](int lo, int hi) { return rng.Range(lo, hi); });
    }

    // Keeps the first elements, fills added ones with `fill`; the same length leaves the array untouched. A
    // negative length throws std::out_of_range.
    template <class T>
    static void Resize(std::vector<T>& array, int newLength, const T& fill) {
        if (newLength < 0) throw std::out_of_range("CollectionUtil.Resize: newLength = " + std::to_string(newLength));
        if (static_cast<size_t>(newLength) == array.size()) return;
        array.resize(static_cast<size_t>(newLength), fill);
    }

private:
    template <class T, class Draw>
    static void ShuffleWith(std::vector<T>& list, Draw draw) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            const int j = draw(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};
