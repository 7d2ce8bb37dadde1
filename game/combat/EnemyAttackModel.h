/*
 * Wraps a projectile's power in one shared, constant AttackData, built with the model and handed
 * out by reference at a hit.
 */
#pragma once

#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/AttackData.h"

// One enemy projectile's hit.
class EnemyAttackModel : public Engine::IDisposable {
public:
    explicit EnemyAttackModel(float power)
        : _attackData(Engine::MakePooledShared<const ::AttackData>(power, SoundId::SE_WeaponHit)) {}

    // The type is written with a leading :: because this method's name hides it inside the class.
    const ::AttackData::Ptr& AttackData() const { return _attackData; }
    void Dispose() override {}

private:
    ::AttackData::Ptr _attackData;
};
