#include "game/combat/BoomerangMotion.h"

#include "game/battle_shared/GameClocks.h"
#include "game/services/ProgressTimer.h"

BoomerangMotion::BoomerangMotion(IProjectileView* view, const AttackData& attackData, EventCallback motionEventCallback,
                                 Engine::CancellationToken ct)
    : ProjectileMotion(view, attackData, std::move(motionEventCallback), std::move(ct)) {
    // The token fires when the attack object is destroyed, before this motion goes, so the timer never calls a
    // motion that is gone.
    _timer = ProgressTimer::Start(
        kFlightSeconds, this->ct, [this](float rate) { Advance(rate); }, [this] { isFinished = true; },
        [] { return GameClocks::CombatClock().DeltaTime(); });
}

void BoomerangMotion::Advance(float rate) {
    float r = 2.0f * rate;
    if (r > 1.0f) {
        if (!turned) {
            RaiseCollisionEvent(ProjectileCollisionEvent::HitReset);
            turned = true;
        }
        r = 2.0f - r;
    }
    const Engine::Vector3 d = DirectionBetween(startPosition, targetPosition);
    const Engine::Vector3 far = targetPosition + d * kOvershoot;
    SetCurrentPosition(startPosition + (far - startPosition) * r);
}
