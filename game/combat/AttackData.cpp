/*
 * Fills in a hit's record; the short constructor leaves the other fields at their defaults in the
 * class.
 */
#include "game/combat/AttackData.h"

#include "engine/core/Mathf.h"

AttackData::AttackData(float power, SoundId hitSoundId) : _power(power), _hitSoundId(hitSoundId) {}

// 1500 ms is stored as 1.5 s; the float division keeps the fraction.
AttackData::AttackData(float power, int maxHitCount, int sizeUpPercent, int eraseCount, int frozenMilliseconds,
                       bool isCritical, SoundId hitSoundId)
    : _power(power),
      _maxHitCount(maxHitCount),
      _sizeUpPercent(sizeUpPercent),
      _eraseCount(eraseCount),
      _frozenSeconds(static_cast<float>(frozenMilliseconds) / 1000.0f),
      _isCritical(isCritical),
      _hitSoundId(hitSoundId) {}

int AttackData::PowerAsInt() const { return Engine::Mathf::SaturatingTruncate<int>(_power); }
