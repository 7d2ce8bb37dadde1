/*
 * Moves an enemy attack along its fixed direction and turns it to match.
 */
#include "game/combat/StraightAttackMotion.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "game/battle_shared/GameClocks.h"

bool StraightAttackMotion::Step() {
    if (!selfTransform) return true;
    const Engine::Vector3 p = selfTransform->Position();
    selfTransform->SetPosition(
        Engine::Vector3::MoveTowards(p, p + direction * 10.0f, GameClocks::CombatClock().DeltaTime() * Speed));
    const float angle = std::atan2(direction.y, direction.x) * Engine::Mathf::Rad2Deg;
    // A quarter turn is taken off because the picture's top points up when unrotated: direction
    // (1, 0) has angle 0 and needs -90.
    selfTransform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angle - 90.0f));
    return false;
}
