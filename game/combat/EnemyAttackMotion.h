#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/core/BlockPool.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/master/EnemyKinds.h"

// One enemy projectile's path. Every projectile lives at most 5 s of combat-clock time.
class EnemyAttackMotion {
public:
    // Every projectile makes one: from the block pool.
    VESSIN_BLOCK_POOLED
    static constexpr float Lifetime = 5.0f;

    virtual ~EnemyAttackMotion() = default;

    // One frame; true when the projectile is to be removed.
    bool UpdateMotion();

    EnemyAttackPath Path() const { return path; }
    float RemainingLifetime() const { return remainingLifetime; }

protected:
    EnemyAttackMotion(Engine::RectTransform* self, Engine::RectTransform* image, Engine::Vector3 target,
                      EnemyAttackPath path, Engine::CancellationToken ct);

    virtual void Initialize() {}
    virtual void OnBegin() {}
    virtual bool Step() = 0;
    virtual void OnHit() {}

    Engine::Ref<Engine::RectTransform> selfTransform;
    Engine::Ref<Engine::RectTransform> imageTransform;
    Engine::CancellationToken token;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    Engine::Vector3 direction;
    float remainingLifetime = Lifetime;
    EnemyAttackPath path;
    bool started = false;
};
