/*
 * Holds what the projectile paths share: the start, target and direction fixed at construction,
 * and the per-frame call that counts down the lifetime before letting the derived path take its
 * step.
 */
#include "game/combat/EnemyAttackMotion.h"

#include "game/battle_shared/GameClocks.h"

EnemyAttackMotion::EnemyAttackMotion(Engine::RectTransform* self, Engine::RectTransform* image, Engine::Vector3 target,
                                     EnemyAttackPath path, Engine::CancellationToken ct)
    : selfTransform(self),
      imageTransform(image),
      token(std::move(ct)),
      startPosition(self ? self->Position() : Engine::Vector3::Zero()),
      targetPosition(target),
      path(path) {
    const Engine::Vector3 d = targetPosition - startPosition;
    // From (0,0,0) to (3,4,0) the length is 5 and the direction (0.6,0.8,0); nearly equal points
    // give zero instead of a division by almost nothing.
    direction = d.Magnitude() < 0.00001f ? Engine::Vector3::Zero() : d.Normalized();
    // Derived constructors call Initialize once their own fields exist.
}

bool EnemyAttackMotion::UpdateMotion() {
    if (!started) {
        started = true;
        OnBegin();
    }
    remainingLifetime -= GameClocks::CombatClock().DeltaTime();
    // The lifetime wins over the path: with 0.01 s left and a frame of 0.02 s, Step is not called.
    if (remainingLifetime <= 0.0f) return true;
    return Step();
}
