#include "game/combat/PlayerAttackBuffModel.h"

#include <cstdint>

void PlayerAttackBuffModel::AddWeaponPower(int amount) {
    WeaponPower.SetValue(static_cast<int>(static_cast<uint32_t>(WeaponPower.Value()) + static_cast<uint32_t>(amount)));
}

void PlayerAttackBuffModel::ResetAttackBuffs() {
    attackCount = 1;
    nextHitCountBonus = 0;
    weaponSizeUpPercent = 0;
    nextWeaponPowerUpPercent = 0;
}
