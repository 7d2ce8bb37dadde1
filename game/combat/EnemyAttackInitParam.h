#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/master/EnemyAttackMaster.h"

// One enemy projectile to make: where the player stood, the anchor it flies under, its row, where the enemy
// stood and its damage.
class EnemyAttackInitParam {
public:
    EnemyAttackInitParam(Engine::Vector3 targetPosition, Engine::Ref<Engine::Transform> parent,
                         std::shared_ptr<const EnemyAttackMasterRow> row, Engine::Vector3 startPosition, float power)
        : _targetPosition(targetPosition),
          _parent(std::move(parent)),
          _row(std::move(row)),
          _startPosition(startPosition),
          _power(power) {}

    Engine::Vector3 TargetPosition() const { return _targetPosition; }
    Engine::Transform* Parent() const { return _parent.Get(); }
    const EnemyAttackMasterRow& Row() const { return *_row; }
    Engine::Vector3 StartPosition() const { return _startPosition; }
    float Power() const { return _power; }

private:
    Engine::Vector3 _targetPosition;
    Engine::Ref<Engine::Transform> _parent;
    // Shares the master table (an enemy fires all through a fight; a copy would copy the row's strings).
    std::shared_ptr<const EnemyAttackMasterRow> _row;
    Engine::Vector3 _startPosition;
    float _power;
};
