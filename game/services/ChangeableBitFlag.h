#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Grovana {

// A resizable set of flags packed into 32-bit words, kept in the saved document as `_flags` (the words) and
// `_totalFlagNum` (the number of flags). Flag i is bit i % 32 of word i / 32, bit 0 the least significant.
class ChangeableBitFlag {
public:
    static constexpr uint32_t FullMask = 0xFFFFFFFFu;
    static const std::array<uint32_t, 32> BitMasks;

    // No words at all: what a saved document without `_flags` reads into. Resize makes it a valid set.
    ChangeableBitFlag() = default;
    // `totalFlagNum` clear flags. A count below -31 (a negative number of words) throws std::length_error.
    explicit ChangeableBitFlag(int totalFlagNum);

    // False outside 0..TotalFlagNum - 1, without words, and past the words a damaged document holds.
    bool GetFlag(int index) const;
    // Nothing outside 0..TotalFlagNum - 1, without words, or past the words a damaged document holds.
    void SetFlag(int index, bool value);
    // Keeps the words that fit (with every bit they hold, also those above the new count) and adds clear ones.
    void Resize(int totalFlagNum);

    int TotalFlagNum() const { return _totalFlagNum; }
    bool HasFlags() const { return _flags.has_value(); }
    const std::vector<uint32_t>* Flags() const { return _flags ? &*_flags : nullptr; }

    static auto JsonMembers() {
        return std::tuple{Engine::JsonMember("_flags", &ChangeableBitFlag::_flags),
                          Engine::JsonMember("_totalFlagNum", &ChangeableBitFlag::_totalFlagNum)};
    }

private:
    static size_t WordCount(int totalFlagNum);
    // The word of a flag, or null when the index or the stored words do not reach it.
    const uint32_t* Word(int index) const;

    std::optional<std::vector<uint32_t>> _flags;
    int _totalFlagNum = 0;
    int _fullChunkCount = 0;  // not saved
};

}  // namespace Grovana
