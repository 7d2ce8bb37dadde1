#pragma once

#include "game/combat/ProjectileMotion.h"

// A blow placed on the target: its collider comes on after 0.01 s and goes off at the first contact; the object
// stays until its lifetime ends.
class DirectMotion : public ProjectileMotion {
public:
    using ProjectileMotion::ProjectileMotion;

protected:
    void Begin() override {}
    bool Step() override;
    void OnHit() override { RaiseCollisionEvent(ProjectileCollisionEvent::CollisionOff); }
    void OnTargetSet(Engine::Vector3) override { startPosition = CurrentPosition(); }
    void OnPlayerPositionSet(Engine::Vector3) override {}

private:
    float collisionDelay = 0.01f;
};
