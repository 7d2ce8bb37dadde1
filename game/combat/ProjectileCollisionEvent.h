#pragma once

// What a motion asks of its attack's collider and hit list.
enum class ProjectileCollisionEvent : int {
    HitReset = 0,
    CollisionOff = 1,
    CollisionOn = 2,
};
