#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// The buffs that wait between lane cards for the next weapon attack, and the weapon power gathered until the
// battle's next save. The card activation writes the public fields directly.
class PlayerAttackBuffModel : public Engine::IDisposable {
public:
    PlayerAttackBuffModel() = default;
    PlayerAttackBuffModel(const PlayerAttackBuffModel&) = delete;
    PlayerAttackBuffModel& operator=(const PlayerAttackBuffModel&) = delete;

    int attackCount = 1;
    int nextHitCountBonus = 0;
    int weaponSizeUpPercent = 0;
    int nextWeaponPowerUpPercent = 0;

    // Saturates instead of wrapping.
    void AddWeaponPower(int amount);
    void ResetWeaponPower() { _weaponPower.SetValue(0); }
    // The next-card buffs back to none; the weapon power stays.
    void ResetAttackBuffs();

    int NextHitCountBonus() const { return nextHitCountBonus; }
    int WeaponPower() const { return _weaponPower.Value(); }
    const Engine::ReactiveProperty<int>& WeaponPowerProperty() const { return _weaponPower; }

    void Dispose() override { _weaponPower.Dispose(); }

private:
    Engine::ReactiveProperty<int> _weaponPower{0};
};
