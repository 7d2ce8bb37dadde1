#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"

// The buffs a card leaves for the player's next weapon card, and the weapon power gathered until the next save.
class PlayerAttackBuffModel : public Engine::IDisposable {
public:
    PlayerAttackBuffModel() = default;
    PlayerAttackBuffModel(const PlayerAttackBuffModel&) = delete;
    PlayerAttackBuffModel& operator=(const PlayerAttackBuffModel&) = delete;

    // Wraps like the original's int rather than overflow.
    void AddWeaponPower(int amount);
    void ResetWeaponPower() { WeaponPower.SetValue(0); }
    // The buffs of one card; the weapon power stays.
    void ResetAttackBuffs();
    int NextHitCountBonus() const { return nextHitCountBonus; }
    // Current value first, then every change.
    Engine::Observable<int> WeaponPowerChanged() const { return WeaponPower.AsObservable(); }
    void Dispose() override { WeaponPower.Dispose(); }

    Engine::ReactiveProperty<int> WeaponPower{0};
    int attackCount = 1;
    int nextHitCountBonus = 0;
    int weaponSizeUpPercent = 0;
    int nextWeaponPowerUpPercent = 0;
};
