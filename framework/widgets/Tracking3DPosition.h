#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace BrelFramework::Fw {

// Keeps its user-interface element over a point of the world (a target plus an offset), optionally held inside
// its parent's rectangle. Positions are worked out in the parent's local space.
class Tracking3DPosition : public Engine::Component {
public:
    Tracking3DPosition() = default;
    Tracking3DPosition(const Tracking3DPosition& other) = default;

    void SetTrackParams(Engine::Transform* target, Engine::Camera* targetCamera, Engine::Camera* uiCamera);

    void Update() override;

    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Engine::Camera> _targetCamera;
    Engine::Ref<Engine::Camera> _uiCamera;
    Engine::Vector3 _offset{};
    bool _clampScreenEdge = false;
};

}  // namespace BrelFramework::Fw
