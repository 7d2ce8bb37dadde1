#pragma once

#include "game/combat/EnemyAttackMotion.h"

// An arc under gravity through the target, reached after the x-y distance over 5 seconds; it falls on beyond. A
// shot that starts on its target's x and y falls straight down from there.
class ParabolaAttackMotion : public EnemyAttackMotion {
public:
    static constexpr float Gravity = 4.905f;
    static constexpr float Speed = 5.0f;
    ParabolaAttackMotion(Engine::RectTransform* self, Engine::RectTransform* image, Engine::Vector3 target,
                         EnemyAttackPath path, Engine::CancellationToken ct)
        : EnemyAttackMotion(self, image, target, path, std::move(ct)) {
        Initialize();
    }

    Engine::Vector3 Velocity() const { return velocity; }

protected:
    void Initialize() override;
    bool Step() override;

private:
    float elapsed = 0.0f;
    Engine::Vector3 velocity{};
};
