#pragma once

#include <unordered_set>

#include "engine/core/BlockPool.h"
#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/combat/AttackData.h"
#include "game/master/CardPalette.h"

// One player attack's bookkeeping: which targets it has hit, how many erases it has left, whether its collider is
// on and where it aims.
class PlayerAttackModel : public Engine::IDisposable {
public:
    PlayerAttackModel(::AttackData::Ptr attackData, CardActionKind attackType);
    PlayerAttackModel(const PlayerAttackModel&) = delete;
    PlayerAttackModel& operator=(const PlayerAttackModel&) = delete;

    // True for a new target of an "Attack" while fewer than MaxHitCount targets were hit; false for a target hit
    // already, a full hit list, or any other action (heal, shield ... objects never hit).
    bool TryAddHit(int damageableId);
    void ResetHits() { hitDamageableIds.clear(); }
    // True while erases are left, using one.
    bool TryUseErase();
    void SetColliderActive(bool active) { colliderActive.SetValue(active); }
    void SetTargetPosition(Engine::Vector3 position) { targetPosition.SetValue(position); }

    const ::AttackData::Ptr& AttackData() const { return _attackData; }
    CardActionKind AttackType() const { return _attackType; }
    int RemainingEraseCount() const { return remainingEraseCount; }
    int HitCount() const { return static_cast<int>(hitDamageableIds.size()); }
    const Engine::ReactiveProperty<bool>& ColliderActive() const { return colliderActive; }
    const Engine::ReactiveProperty<Engine::Vector3>& TargetPosition() const { return targetPosition; }

    void Dispose() override;

private:
    Engine::ReactiveProperty<bool> colliderActive{false};
    CardActionKind _attackType;
    ::AttackData::Ptr _attackData;
    // Pooled: every shot keeps its own.
    std::unordered_set<int, std::hash<int>, std::equal_to<int>, Engine::BlockPoolAllocator<int>> hitDamageableIds;
    Engine::ReactiveProperty<Engine::Vector3> targetPosition{};
    int remainingEraseCount;
};
