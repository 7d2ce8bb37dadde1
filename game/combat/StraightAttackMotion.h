#pragma once

#include "game/combat/EnemyAttackMotion.h"

// Flies along its line at 5 units a second, its picture's top pointing the way.
class StraightAttackMotion : public EnemyAttackMotion {
public:
    static constexpr float Speed = 5.0f;
    StraightAttackMotion(Engine::RectTransform* self, Engine::RectTransform* image, Engine::Vector3 target,
                         EnemyAttackPath path, Engine::CancellationToken ct)
        : EnemyAttackMotion(self, image, target, path, std::move(ct)) {
        Initialize();
    }

protected:
    bool Step() override;
};
