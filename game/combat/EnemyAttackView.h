#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/combat/AttackCollision.h"
#include "game/combat/EnemyAttackInitParam.h"
#include "game/combat/EnemyAttackMotion.h"
#include "game/combat/ErasableCollision.h"

// An enemy projectile on the battle canvas: flies its path, hands the first damageable target it touches to
// the presenter's callback, and goes when it hits, is erased by a player attack, or its path or life ends.
class EnemyAttackView : public Engine::Component {
public:
    using HitCallback = std::function<void(IDamageable&, Engine::Vector3, Engine::Vector3)>;

    EnemyAttackView() = default;
    EnemyAttackView(const EnemyAttackView& other);
    ~EnemyAttackView() override;

    void SetParts(Engine::RectTransform* selfTransform, Engine::RectTransform* attackImageTransform,
                  AttackCollision* attackCollision, ErasableCollision* erasableCollision);
    void Setup(const EnemyAttackInitParam& param, HitCallback onHit);

    EnemyAttackMotion* Motion() const { return motion.get(); }
    Engine::RectTransform* SelfTransform() const { return _selfTransform.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnHitDamageable(IDamageable& target, Engine::Vector3 hitPoint, Engine::Vector3 targetPosition);
    void Remove();

    Engine::Ref<Engine::RectTransform> _selfTransform;
    Engine::Ref<Engine::RectTransform> _attackImageTransform;
    Engine::Ref<AttackCollision> _attackCollision;
    Engine::Ref<ErasableCollision> _erasableCollision;

    HitCallback onHit;
    Engine::Vector3 startPosition{};
    Engine::Vector3 targetPosition{};
    Engine::Vector3 direction{};
    EnemyAttackPath path = EnemyAttackPath::Straight;
    std::unique_ptr<EnemyAttackMotion> motion;
    bool removed = false;
};
