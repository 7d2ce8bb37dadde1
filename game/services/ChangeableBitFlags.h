#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/services/ChangeableBitFlag.h"

namespace Grovana {

// One flag set per category, saved as `_bitFlags` and `_categoryNum`.
class ChangeableBitFlags {
public:
    ChangeableBitFlags() = default;
    // One set per entry, of that many flags; nothing is set up without counts.
    explicit ChangeableBitFlags(const std::vector<int>* flagCounts);

    int CategoryNum() const { return _categoryNum; }
    // The set of a category, or null outside the categories.
    ChangeableBitFlag* Category(int index);

    static auto JsonMembers() {
        return std::tuple{Engine::JsonMember("_bitFlags", &ChangeableBitFlags::_bitFlags),
                          Engine::JsonMember("_categoryNum", &ChangeableBitFlags::_categoryNum)};
    }

private:
    std::optional<std::vector<ChangeableBitFlag>> _bitFlags;
    int _categoryNum = 0;
};

}  // namespace Grovana
