/*
 * Advances the projectile by one frame's worth of flight and turns its view to match.
 */
#include "game/combat/StraightMotion.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"

bool StraightMotion::Step() {
    const float step = kSpeed * DeltaTime();
    const Engine::Vector3 p = CurrentPosition();
    // With a unit direction the aim lies 10 units ahead, so MoveTowards cuts a step short only
    // when a frame lasts over 2 seconds (5 * 2 = 10).
    const Engine::Vector3 aim = p + direction * 10.0f;
    SetCurrentPosition(Engine::Vector3::MoveTowards(p, aim, step));
    // Without a view the position still advances. atan2 measures from the right-hand axis, so an
    // image drawn pointing up needs 90 degrees less: direction (0, 1) gives 90 - 90 = 0.
    if (Engine::Transform* t = view ? view->SelfTransform() : nullptr)
        t->SetEulerAngles({0.0f, 0.0f, std::atan2(direction.y, direction.x) * Engine::Mathf::Rad2Deg - 90.0f});
    return false;
}
