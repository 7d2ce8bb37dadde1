/*
 * Holds the blow on its target at each step and switches its collider on once.
 */
#include "game/combat/DirectMotion.h"

bool DirectMotion::Step() {
    SetCurrentPosition(targetPosition);
    if (collisionDelay > 0.0f) {
        collisionDelay -= DeltaTime();
        if (collisionDelay <= 0.0f) RaiseCollisionEvent(ProjectileCollisionEvent::CollisionOn);
    }
    return false;
}
