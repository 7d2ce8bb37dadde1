/*
 * Adds in 64 bits, so the sum cannot overflow before it is clamped to the int range from 0.
 */
#include "game/battle_shared/PlayerHpRule.h"

#include <algorithm>
#include <limits>

int PlayerHpRule::FullHp(int baseHp, int bonusHp) {
    const long long sum = static_cast<long long>(baseHp) + bonusHp;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
