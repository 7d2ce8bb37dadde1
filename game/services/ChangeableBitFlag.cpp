/*
 * Packs flags into 32-bit words: the upper bits of an index choose the word, its low five bits the
 * bit. Reads and writes both go through Word, which does all the range checks, so GetFlag and
 * SetFlag only apply the mask.
 */
#include "game/services/ChangeableBitFlag.h"

#include <stdexcept>
#include <string>

namespace Grovana {

namespace {
constexpr std::array<uint32_t, 32> MakeMasks() {
    std::array<uint32_t, 32> masks{};
    for (int i = 0; i < 32; ++i) masks[i] = 1u << i;
    return masks;
}
}  // namespace

const std::array<uint32_t, 32> ChangeableBitFlag::BitMasks = MakeMasks();

size_t ChangeableBitFlag::WordCount(int totalFlagNum) {
    // Rounds up: 33 flags need (33 + 31) >> 5 = 2 words. The sum is 64-bit so that a count near
    // the int maximum cannot overflow.
    const int64_t words = (static_cast<int64_t>(totalFlagNum) + 31) >> 5;
    if (words < 0) throw std::length_error("ChangeableBitFlag: negative flag count " + std::to_string(totalFlagNum));
    return static_cast<size_t>(words);
}

ChangeableBitFlag::ChangeableBitFlag(int totalFlagNum)
    : _flags(std::vector<uint32_t>(WordCount(totalFlagNum), 0u)),
      _totalFlagNum(totalFlagNum),
      _fullChunkCount(totalFlagNum >> 5) {}

const uint32_t* ChangeableBitFlag::Word(int index) const {
    if (!_flags || index < 0 || index >= _totalFlagNum) return nullptr;
    // Index 37 is in word 1, at bit 5.
    const size_t word = static_cast<size_t>(index) >> 5;
    return word < _flags->size() ? &(*_flags)[word] : nullptr;
}

bool ChangeableBitFlag::GetFlag(int index) const {
    const uint32_t* word = Word(index);
    return word && (*word & BitMasks[index & 31]) != 0;
}

void ChangeableBitFlag::SetFlag(int index, bool value) {
    uint32_t* word = const_cast<uint32_t*>(Word(index));
    if (!word) return;
    if (value)
        *word |= BitMasks[index & 31];
    else
        *word &= ~BitMasks[index & 31];
}

void ChangeableBitFlag::Resize(int totalFlagNum) {
    if (!_flags) {
        *this = ChangeableBitFlag(totalFlagNum);
        return;
    }
    // Throws on a bad count before anything has changed. Shrinking from 40 flags to 35 keeps both
    // words, so growing back shows flags 35 to 39 as they were.
    const size_t words = WordCount(totalFlagNum);
    if (words != _flags->size()) _flags->resize(words, 0u);
    _totalFlagNum = totalFlagNum;
    _fullChunkCount = totalFlagNum >> 5;
}

}  // namespace Grovana
