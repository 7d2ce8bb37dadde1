#pragma once

// The enemy's small HP bar, as the enemy view drives it.
class IEnemyHpGauge {
public:
    virtual ~IEnemyHpGauge() = default;
    virtual void SetGauge(int hp, float rate, bool keepDamageGauge) = 0;
};
