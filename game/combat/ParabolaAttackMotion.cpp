#include "game/combat/ParabolaAttackMotion.h"

#include "game/battle/GameClocks.h"
#include "game/combat/ProjectileMath.h"

void ParabolaAttackMotion::Initialize() {
    const float t = ProjectileMath::GetFlightTime(startPosition, targetPosition, Speed);
    velocity = ProjectileMath::GetLaunchVelocity(startPosition, targetPosition, Gravity, t);
}

bool ParabolaAttackMotion::Step() {
    if (!selfTransform) return true;
    elapsed += GameClocks::CombatClock().DeltaTime();
    selfTransform->SetPosition(ProjectileMath::GetPositionAtTime(startPosition, velocity, Gravity, elapsed));
    return false;
}
