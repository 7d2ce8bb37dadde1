#pragma once

namespace Engine {
class Transform;
}

// One axis of a local position, the other two kept.
class LocalPositionUtility {
public:
    static void SetLocalX(Engine::Transform& transform, float x);
    static void SetLocalZ(Engine::Transform& transform, float z);
};
