/*
 * Moves a target to a goal's pose over a set time. ResetMove records the start pose and switches
 * physics off as configured; Update then calls Step each frame, which works out the pose afresh
 * from the start, the goal and the elapsed time, so errors do not add up. Once the time is used
 * up, End restores physics, raises onComplete and clears active. To run a finished move again, set
 * active and call ResetMove.
 */
#include "framework/widgets/MoveTransform.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

namespace BrelFramework::Fw {

namespace {
// The engine's vector equality.
bool IsZero(Engine::Vector3 v) {
    // The squared length is compared, so vectors shorter than about 0.00001 count as zero.
    return v.SqrMagnitude() < 1e-10f;
}
bool IsValidEasingRate(float rate) {
    // A rate of 0 would put the target at the goal from the start, and a negative one would give
    // values above 1; NaN fails the first test.
    return rate > 0.0f && std::isfinite(rate);
}
}  // namespace

// Only the configuration is copied, not the listeners, the start pose or the progress; the copy
// takes its own start pose in Start.
MoveTransform::MoveTransform(const MoveTransform& other)
    : Component(other),
      targetTransform(other.targetTransform),
      goalTransform(other.goalTransform),
      totalTime(other.totalTime),
      easingRate(other.easingRate),
      halfwayPoint(other.halfwayPoint),
      sinOffset(other.sinOffset),
      sinFrequency(other.sinFrequency),
      active(other.active),
      ignorePosition(other.ignorePosition),
      ignoreRotation(other.ignoreRotation),
      ignoreScale(other.ignoreScale),
      rigidBodyOff(other.rigidBodyOff),
      colliderOff(other.colliderOff) {}

void MoveTransform::Start() {
    ResetMove();
}

void MoveTransform::ResetMove() {
    Engine::Transform* target = targetTransform.Get();
    if (!target) {
        Refuse("it has no target");
        return;
    }
    if (!IsValidEasingRate(easingRate)) {
        Refuse("its easingRate is not above 0");
        return;
    }
    _elapsed = 0.0f;
    // Position and rotation are world values, the scale is local; Step reads the goal in the same
    // way.
    _startPosition = target->Position();
    _startRotation = target->Rotation();
    _startScale = target->LocalScale();
    const Engine::GameObject* go = target->GetGameObject();
    if (rigidBodyOff)
        if (Engine::Rigidbody* body = go->GetComponent<Engine::Rigidbody>(); body && !body->IsKinematic()) {
            // The flag is set only for a body that was not kinematic before, so one that was
            // kinematic all along stays so after the move.
            body->SetIsKinematic(true);
            _bodySwitched = true;
        }
    if (colliderOff)
        if (Engine::Collider* collider = go->GetComponent<Engine::Collider>(); collider && collider->Enabled()) {
            collider->SetEnabled(false);
            _colliderSwitched = true;
        }
}

void MoveTransform::Update() {
    if (!active) return;
    // Tested before the step, so the final pose stands for a frame before End runs. A totalTime of
    // 0 ends at once without moving the target, which also keeps Step from dividing by 0.
    if (_elapsed >= totalTime) {
        End();
        return;
    }
    Engine::Transform* target = targetTransform.Get();
    const Engine::Transform* goal = goalTransform.Get();
    const char* fault = !target                          ? "it has no target"
                        : !goal                          ? "it has no goal"
                        : !IsValidEasingRate(easingRate) ? "its easingRate is not above 0"
                                                         : nullptr;
    if (fault) {
        // ResetMove may have switched physics off already, so it is given back before the move is
        // abandoned.
        RestorePhysics();
        Refuse(fault);
        return;
    }
    Step(*target, *goal);
}

void MoveTransform::Step(Engine::Transform& target, const Engine::Transform& goal) {
    _elapsed += Engine::Time::DeltaTime();
    // A late frame is capped at 1, so the last step does not run past the goal.
    const float t = std::min(_elapsed / totalTime, 1.0f);
    // With a rate of 2, half the time gives a quarter of the way: 0.5 becomes 0.25.
    const float p = easingRate == 1.0f ? t : std::pow(t, easingRate);
    const float c = Engine::Mathf::Clamp01(p);
    if (!ignorePosition) {
        Engine::Vector3 position = _startPosition + c * (goal.Position() - _startPosition);
        // The factor is 0 at both ends and 1 at p 0.5, so the arc leaves the start and the goal
        // untouched; at p 0.25 it is 0.75.
        if (!IsZero(halfwayPoint)) position += 4.0f * p * (1.0f - p) * halfwayPoint;
        // A whole sinFrequency brings the wobble back to 0 at the goal; 0.5 would end the move a
        // full sinOffset away from it.
        if (!IsZero(sinOffset)) position += sinOffset * std::sin(p * sinFrequency * Engine::Mathf::PI);
        target.SetPosition(position);
    }
    if (!ignoreRotation) target.SetRotation(Engine::Quaternion::Lerp(_startRotation, goal.Rotation(), p));
    if (!ignoreScale) target.SetLocalScale(_startScale + c * (goal.LocalScale() - _startScale));
}

void MoveTransform::End() {
    // The target keeps the pose of the last step.
    RestorePhysics();
    onComplete.Invoke();
    active = false;
}

void MoveTransform::RestorePhysics() {
    const Engine::Transform* target = targetTransform.Get();
    if (!target) return;
    const Engine::GameObject* go = target->GetGameObject();
    // Only what the flags say was switched is undone.
    if (_bodySwitched)
        if (Engine::Rigidbody* body = go->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(false);
    if (_colliderSwitched)
        if (Engine::Collider* collider = go->GetComponent<Engine::Collider>()) collider->SetEnabled(true);
}

void MoveTransform::Refuse(const char* reason) {
    Engine::Log::Error(
        fmt::format("MoveTransform on '{}' does not move: {} (easingRate {})", Name(), reason, easingRate), this);
    active = false;
}

}  // namespace BrelFramework::Fw
