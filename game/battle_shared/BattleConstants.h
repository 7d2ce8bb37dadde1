#pragma once

#include <array>

#include "game/master/EnemyKinds.h"

// The ladder a bought growth level belongs to; the value is also the level-up menu's row.
enum class GrowthKind : int {
    Hp = 0,
    Deck = 1,
    CarryOver = 2,
};

// Battle-wide constants.
struct BattleConstants {
    // The battle speeds the speed button steps through, in order.
    static constexpr std::array<float, 2> BattleSpeedSteps{1.0f, 1.5f};
    static constexpr float CriticalDamageRate = 3.0f;
};
