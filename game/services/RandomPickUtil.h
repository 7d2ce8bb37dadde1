#pragma once

#include <random>
#include <utility>
#include <vector>

namespace BrelFramework::Fw {

// Picks on a standard-library generator that the caller owns (not the engine's).
class RandomPickUtil {
public:
    // One element, uniformly; a default T for an empty list.
    template <class T, class Generator>
    static T PickRandom(const std::vector<T>& list, Generator& generator) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(NextInt(generator, static_cast<int>(list.size())))];
    }

    template <class Map, class Key, class Value>
    static Value GetValueOrDefault(const Map& map, const Key& key, Value fallback) {
        auto it = map.find(key);
        return it != map.end() ? it->second : fallback;
    }

    // Removes and returns the last element; a default T for an empty list.
    template <class T>
    static T PopLast(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // A shuffled copy; the list itself is left as it is.
    template <class T, class Generator>
    static std::vector<T> ShuffledCopy(const std::vector<T>& list, Generator& generator) {
        std::vector<T> copy = list;
        int n = static_cast<int>(copy.size());
        while (n > 1) {
            const int k = NextInt(generator, n);
            --n;
            std::swap(copy[static_cast<size_t>(k)], copy[static_cast<size_t>(n)]);
        }
        return copy;
    }

private:
    // 0 <= result < maxExclusive.
    template <class Generator>
    static int NextInt(Generator& generator, int maxExclusive) {
        return std::uniform_int_distribution<int>(0, maxExclusive - 1)(generator);
    }
};

}  // namespace BrelFramework::Fw
