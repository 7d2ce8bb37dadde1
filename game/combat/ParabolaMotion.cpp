#include "game/combat/ParabolaMotion.h"

void ParabolaMotion::OnTargetSet(Engine::Vector3) {
    startPosition = CurrentPosition();
    targetPosition.x -= kTargetShiftX;
    // Half of g t^2 at t = 1: the arc meets the shifted target after one second.
    velocity = {targetPosition.x - startPosition.x, targetPosition.y - startPosition.y + 0.5f * kGravity, 0.0f};
}

bool ParabolaMotion::Step() {
    elapsed += DeltaTime();
    const float t = elapsed;
    SetCurrentPosition({startPosition.x + velocity.x * t, startPosition.y + velocity.y * t - kGravity * t * t / 2.0f,
                        startPosition.z});
    return false;
}
