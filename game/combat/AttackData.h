#pragma once

#include <memory>

#include "game/services/SoundId.h"

// One hit's record, shared unchanged by the attack that carries it and every target it reaches.
class AttackData {
public:
    using Ptr = std::shared_ptr<const AttackData>;

    // One target, no freeze, no erase, no size-up.
    AttackData(float power, SoundId hitSoundId);
    // Milliseconds of freeze become seconds; 0 gives 0 s, which does not freeze.
    AttackData(float power, int maxHitCount, int sizeUpPercent, int eraseCount, int frozenMilliseconds, bool isCritical,
               SoundId hitSoundId);

    float Power() const { return _power; }
    int MaxHitCount() const { return _maxHitCount; }
    int SizeUpPercent() const { return _sizeUpPercent; }
    int EraseCount() const { return _eraseCount; }
    // Only a value above 0 freezes.
    float FrozenSeconds() const { return _frozenSeconds; }
    bool IsCritical() const { return _isCritical; }
    SoundId HitSoundId() const { return _hitSoundId; }

    // The power as the damage number and the shield show it: truncated toward zero, saturated.
    int PowerAsInt() const;

private:
    float _power;
    int _maxHitCount = 1;
    int _sizeUpPercent = 0;
    int _eraseCount = 0;
    float _frozenSeconds = -1.0f;
    bool _isCritical = false;
    SoundId _hitSoundId;
};
