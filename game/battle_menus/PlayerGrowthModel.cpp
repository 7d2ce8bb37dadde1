/*
 * Holds three bought growth levels and their granted values in reactive properties, clamping the
 * levels but storing the grants as given.
 */
#include "game/battle_menus/PlayerGrowthModel.h"

// Must run before the level setters: the maximums start at 0, and against 0 a level of 2 is stored
// as 0. With a maximum of 5, level 7 is stored as 5 and level 0 as 1.
void PlayerGrowthModel::SetMaxLevels(int hpMax, int deckMax, int carryOverMax) {
    _maxHpLevel = hpMax;
    _maxDeckLevel = deckMax;
    _maxCarryOverLevel = carryOverMax;
}

void PlayerGrowthModel::SetHpLevel(int level, int bonusHp) {
    _hpLevel.SetValue(Clamp(level, _maxHpLevel));
    _bonusHp.SetValue(bonusHp);
}

void PlayerGrowthModel::SetDeckLevel(int level, float deckPower) {
    _deckLevel.SetValue(Clamp(level, _maxDeckLevel));
    _deckPower.SetValue(deckPower);
}

void PlayerGrowthModel::SetCarryOverLevel(int level, int count) {
    _carryOverLevel.SetValue(Clamp(level, _maxCarryOverLevel));
    _carryOverCount.SetValue(count);
}

int PlayerGrowthModel::GetNextLevel(GrowthKind kind) const {
    switch (kind) {
        case GrowthKind::Hp:
            return HpLevel() + 1;
        case GrowthKind::Deck:
            return DeckLevel() + 1;
        case GrowthKind::CarryOver:
            return CarryOverLevel() + 1;
    }
    return -1;
}

void PlayerGrowthModel::Dispose() {
    _hpLevel.Dispose();
    _deckLevel.Dispose();
    _carryOverLevel.Dispose();
    _bonusHp.Dispose();
    _deckPower.Dispose();
    _carryOverCount.Dispose();
    _levelUpRequested.Dispose();
}
