/*
 * Changes weapon power through its reactive property and puts the plain next-card fields back to
 * their neutral values.
 */
#include "game/combat/PlayerAttackBuffModel.h"

#include "game/combat/CombatArithmetic.h"

void PlayerAttackBuffModel::AddWeaponPower(int amount) {
    _weaponPower.SetValue(CombatArithmetic::SaturatingAdd(_weaponPower.Value(), amount));
}

void PlayerAttackBuffModel::ResetAttackBuffs() {
    // The neutral attack count is one, not zero.
    attackCount = 1;
    nextHitCountBonus = 0;
    weaponSizeUpPercent = 0;
    nextWeaponPowerUpPercent = 0;
}
