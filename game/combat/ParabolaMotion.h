#pragma once

#include "game/combat/ProjectileMotion.h"

// An arc under gravity 14.715 that passes 0.15 units short of the target's x after 1 s, then keeps falling.
class ParabolaMotion : public ProjectileMotion {
public:
    using ProjectileMotion::ProjectileMotion;
    static constexpr float kGravity = 14.715f;
    static constexpr float kTargetShiftX = 0.15f;

protected:
    void Begin() override { RaiseCollisionEvent(ProjectileCollisionEvent::CollisionOn); }
    bool Step() override;
    void OnHit() override { CutLifetimeOnSingleHit(); }
    void OnTargetSet(Engine::Vector3 target) override;
    void OnPlayerPositionSet(Engine::Vector3) override {}

private:
    Engine::Vector3 velocity;
    float elapsed = 0.0f;
};
