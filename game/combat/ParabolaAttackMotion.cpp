#include "game/combat/ParabolaAttackMotion.h"

#include <cmath>

#include "game/battle_shared/GameClocks.h"
#include "game/combat/ProjectileMath.h"

namespace {
// Below this the start is on the target: there is no arc to fly.
constexpr float kMinFlightSeconds = 1e-5f;
}  // namespace

void ParabolaAttackMotion::Initialize() {
    const float t = ProjectileMath::GetFlightTime(startPosition, targetPosition, Speed);
    // A shot fired on the target's own x and y would divide by a zero flight time; it just falls from there.
    if (!(t > kMinFlightSeconds) || !std::isfinite(t)) {
        velocity = {};
        return;
    }
    velocity = ProjectileMath::GetLaunchVelocity(startPosition, targetPosition, Gravity, t);
}

bool ParabolaAttackMotion::Step() {
    if (!selfTransform) return true;
    elapsed += GameClocks::CombatClock().DeltaTime();
    selfTransform->SetPosition(ProjectileMath::GetPositionAtTime(startPosition, velocity, Gravity, elapsed));
    return false;
}
