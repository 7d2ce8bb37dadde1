#pragma once

// An HP bar as the characters' views see it.
class IHpGauge {
public:
    virtual ~IHpGauge() = default;
    // `ratio` is HP / max HP; with `keepDamageGauge` the damage bar trails behind instead of jumping.
    virtual void SetGauge(int value, float ratio, bool keepDamageGauge) = 0;
    virtual void SetShield(int shield) = 0;
};
