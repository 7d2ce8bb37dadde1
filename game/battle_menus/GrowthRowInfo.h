#pragma once

#include <string>

#include "game/battle_shared/BattleConstants.h"

class MasterManager;
class PlayerGrowthModel;

// One growth ladder as the level-up screens show it: the current level, the value now and at the next level,
// and the next level's price (-1 at the top of the ladder, or for a value that names no ladder).
struct GrowthRowInfo {
    int Level = -1;
    std::string Current;
    std::string Next;
    int Price = -1;

    // Rows are found by their Level, the first match in table order.
    static GrowthRowInfo Of(GrowthKind kind, const PlayerGrowthModel& growth, const MasterManager* masters);
    // The price of the level after `level` of that ladder; -1 when there is none.
    static int NextPrice(GrowthKind kind, int level, const MasterManager* masters);
    // A next level is affordable: priced above 0 and not above the money.
    static bool IsAffordable(int price, int money) { return price > 0 && money >= price; }
};
