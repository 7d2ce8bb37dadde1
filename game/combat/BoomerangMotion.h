#pragma once

#include <memory>

#include "game/combat/ProjectileMotion.h"

class ProgressTimer;

// Out to 2 units beyond its target in 1 s and back to its start in the next; the hit list is cleared at the turn
// so the way back can hit the same targets again. Its 2 s timer runs from its creation.
class BoomerangMotion : public ProjectileMotion {
public:
    static constexpr float kFlightSeconds = 2.0f;
    static constexpr float kOvershoot = 2.0f;

    BoomerangMotion(IProjectileView* view, const AttackData& attackData, EventCallback motionEventCallback,
                    Engine::CancellationToken ct);

protected:
    void Begin() override { RaiseCollisionEvent(ProjectileCollisionEvent::CollisionOn); }
    bool Step() override { return isFinished; }
    void OnHit() override {}
    void OnTargetSet(Engine::Vector3) override {}
    void OnPlayerPositionSet(Engine::Vector3) override {}

private:
    void Advance(float rate);

    bool isFinished = false;
    bool turned = false;
    std::shared_ptr<ProgressTimer> _timer;
};
