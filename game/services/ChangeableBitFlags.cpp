/*
 * Builds one flag set per category from a list of counts and hands out pointers into that list of
 * sets.
 */
#include "game/services/ChangeableBitFlags.h"

namespace Grovana {

ChangeableBitFlags::ChangeableBitFlags(const std::vector<int>* flagCounts) {
    if (!flagCounts) return;
    _bitFlags.emplace();
    _bitFlags->reserve(flagCounts->size());
    for (int count : *flagCounts) _bitFlags->emplace_back(count);
    _categoryNum = static_cast<int>(flagCounts->size());
}

ChangeableBitFlag* ChangeableBitFlags::Category(int index) {
    // Checks the stored sets rather than _categoryNum, since a saved document supplies the two
    // separately.
    if (!_bitFlags || index < 0 || static_cast<size_t>(index) >= _bitFlags->size()) return nullptr;
    return &(*_bitFlags)[static_cast<size_t>(index)];
}

}  // namespace Grovana
