#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Transform;
}

namespace BrelFramework::Fw {

// Carries a target object from where it stands to the pose of a goal object over a set time, frame by frame, on an
// eased time curve: the position along a straight line with an optional arc and sine wobble, the rotation and the
// scale optionally. While it moves, the target's physics body can be made kinematic and its collider disabled.
class MoveTransform : public Engine::Component {
public:
    MoveTransform() = default;
    MoveTransform(const MoveTransform& other);

    // The target's current pose becomes the start and the time starts at 0; the body and the collider are
    // switched off as configured. `active` is left as it is.
    void ResetMove();

    void Start() override;
    void Update() override;

    Engine::Ref<Engine::Transform> targetTransform;
    // Read every frame, so a moving goal is followed.
    Engine::Ref<Engine::Transform> goalTransform;
    float totalTime = 0.0f;
    // Exponent of the time curve: 1 is linear, above 1 starts slowly, below 1 starts fast. Must be above 0.
    float easingRate = 1.0f;
    // The target passes the straight line's midpoint displaced by this.
    Engine::Vector3 halfwayPoint{};
    Engine::Vector3 sinOffset{};
    // Half waves of the wobble over the move.
    float sinFrequency = 0.0f;
    bool active = true;
    bool ignorePosition = false;
    bool ignoreRotation = true;
    bool ignoreScale = true;
    bool rigidBodyOff = false;
    bool colliderOff = false;
    Engine::UiEvent<> onComplete;

private:
    void Step(Engine::Transform& target, const Engine::Transform& goal);
    void End();
    // Gives the body and the collider back what ResetMove took from them.
    void RestorePhysics();
    // Stops a move that cannot run, with the reason logged; onComplete is not raised.
    void Refuse(const char* reason);

    Engine::Vector3 _startPosition{};
    Engine::Quaternion _startRotation = Engine::Quaternion::Identity();
    Engine::Vector3 _startScale{1.0f, 1.0f, 1.0f};
    float _elapsed = 0.0f;
    bool _bodySwitched = false;
    bool _colliderSwitched = false;
};

}  // namespace BrelFramework::Fw
