#pragma once

#include "game/combat/ProjectileMotion.h"

// Flies at 5 units a second along the direction to its target, its image's up axis along the flight.
class StraightMotion : public ProjectileMotion {
public:
    using ProjectileMotion::ProjectileMotion;
    static constexpr float kSpeed = 5.0f;

protected:
    void Begin() override { RaiseCollisionEvent(ProjectileCollisionEvent::CollisionOn); }
    bool Step() override;
    void OnHit() override { CutLifetimeOnSingleHit(); }
    void OnTargetSet(Engine::Vector3) override {}
    void OnPlayerPositionSet(Engine::Vector3) override {}
};
