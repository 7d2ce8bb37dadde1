/*
 * Sorts a copy of the deck's id list, so the deck keeps its own order.
 */
#include "game/battle/BattleParts.h"

#include <algorithm>

#include "game/battle/IBattleDeckController.h"

std::vector<int> BattleParts::SortedDeckCardIds() const {
    std::vector<int> ids;
    if (deck)
        if (const auto list = deck->GetCardIdList()) ids = *list;
    std::sort(ids.begin(), ids.end());
    return ids;
}
