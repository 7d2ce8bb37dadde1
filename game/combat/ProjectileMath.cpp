/*
 * Computes points and launch velocities for flight under constant gravity, plus the time for a
 * straight flight. The first two are inverses for the same gravity and time; that time, and the
 * speed, must not be zero.
 */
#include "game/combat/ProjectileMath.h"

#include <cmath>

Engine::Vector3 ProjectileMath::GetPositionAtTime(Engine::Vector3 start, Engine::Vector3 velocity, float gravity,
                                                  float t) {
    return {start.x + velocity.x * t, start.y + velocity.y * t - 0.5f * gravity * t * t, start.z + velocity.z * t};
}

// With a target 2 higher, gravity 10 and t = 1, the upward velocity is (2 + 5) / 1 = 7; after 1 s
// the height is 7 - 5 = 2.
Engine::Vector3 ProjectileMath::GetLaunchVelocity(Engine::Vector3 start, Engine::Vector3 end, float gravity, float t) {
    return {(end.x - start.x) / t, (end.y - start.y + 0.5f * gravity * t * t) / t, (end.z - start.z) / t};
}

float ProjectileMath::GetFlightTime(Engine::Vector3 from, Engine::Vector3 to, float speed) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy) / speed;
}
