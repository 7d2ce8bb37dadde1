/*
 * Changes one coordinate of a local position by reading the whole vector, replacing that
 * coordinate and writing the vector back.
 */
#include "game/services/LocalPositionUtility.h"

#include "engine/core/Transform.h"

void LocalPositionUtility::SetLocalX(Engine::Transform& transform, float x) {
    Engine::Vector3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void LocalPositionUtility::SetLocalZ(Engine::Transform& transform, float z) {
    Engine::Vector3 p = transform.LocalPosition();
    p.z = z;
    transform.SetLocalPosition(p);
}
