#pragma once

#include "engine/core/Vector3.h"

// Ballistics of a body under a downward gravity (positive `gravity` pulls towards -y).
struct ProjectileMath {
    static Engine::Vector3 GetPositionAtTime(Engine::Vector3 start, Engine::Vector3 velocity, float gravity, float t);
    // The launch velocity that reaches `end` at time `t`.
    static Engine::Vector3 GetLaunchVelocity(Engine::Vector3 start, Engine::Vector3 end, float gravity, float t);
    // The x-y distance (z ignored) over `speed`.
    static float GetFlightTime(Engine::Vector3 from, Engine::Vector3 to, float speed);
};
