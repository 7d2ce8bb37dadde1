/*
 * Changes a transform by reading its current position, angles or scale, replacing or computing
 * components, and writing the whole value back. The arithmetic sits in small local helpers:
 * LerpEach for linear steps, Smooth with Blend for eased ones, ClampEach for limits, and LookAt
 * behind each LookAt2D overload. Nothing is remembered between calls, so interpolation starts from
 * wherever the transform is now. Repeating a call with the same fraction therefore approaches the
 * target in shrinking steps.
 */
#include "framework/core/TransformExtensions.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace BrelFramework::Fw {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// The degrees-per-radian figure the game's rotations were tuned with.
constexpr float kRadiansToDegrees = 57.29578f;

// The curve is flat at both ends and steepest in the middle: 0.25 gives 0.1875 - 0.03125 =
// 0.15625, and 0.5 gives 0.5.
float Smooth(float fraction) {
    const float f = Engine::Mathf::Clamp01(fraction);
    return 3.0f * f * f - 2.0f * f * f * f;
}

// Expects s within 0..1, which Smooth ensures for its callers. Going from 10 to 20 with s =
// 0.15625 gives 11.5625.
Vector3 Blend(Vector3 from, Vector3 to, float s) {
    return {to.x * s + from.x * (1.0f - s), to.y * s + from.y * (1.0f - s), to.z * s + from.z * (1.0f - s)};
}

// The minimum is tested first, so it wins when the limits are crossed: value 3 with minimum 5 and
// maximum 1 gives 5. A NaN value fails both tests and comes back unchanged.
float ClampAxis(float value, float minimum, float maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

Vector3 ClampEach(Vector3 v, Vector3 minimum, Vector3 maximum) {
    return {ClampAxis(v.x, minimum.x, maximum.x), ClampAxis(v.y, minimum.y, maximum.y),
            ClampAxis(v.z, minimum.z, maximum.z)};
}

// From 10 to 20, a fraction of 0.25 gives 12.5; fractions outside 0..1 land on one of the ends.
Vector3 LerpEach(Vector3 from, Vector3 to, float fraction) {
    const float f = Engine::Mathf::Clamp01(fraction);
    return from + (to - from) * f;
}

void LookAt(Engine::Transform& t, Vector2 target, Vector3 axis, float offsetDegrees) {
    const Vector3 p = t.Position();
    // The angle counts from the positive x axis: a target to the right gives 0, one straight above
    // gives 90, and one at the same point gives 0. An object whose front points up at zero
    // rotation therefore needs an offset of -90.
    const float angle = std::atan2(target.y - p.y, target.x - p.x) * kRadiansToDegrees + offsetDegrees;
    // Replaces the rotation instead of adding to it, so an earlier tilt about other axes is lost.
    t.SetRotation(Engine::Quaternion::AngleAxis(angle, axis));
}

// Drops z, so a difference in depth has no effect on the angle.
Vector2 PlanePosition(const Engine::Transform& t) {
    return t.Position().XY();
}

}  // namespace

void TransformExtensions::SetPosition(Engine::Transform& t, float x, float y, float z) {
    t.SetPosition({x, y, z});
}

void TransformExtensions::SetPosition(Engine::Transform& t, float x, float y) {
    t.SetPosition({x, y, t.Position().z});
}

void TransformExtensions::SetPositionX(Engine::Transform& t, float x) {
    const Vector3 p = t.Position();
    t.SetPosition({x, p.y, p.z});
}

void TransformExtensions::SetPositionY(Engine::Transform& t, float y) {
    const Vector3 p = t.Position();
    t.SetPosition({p.x, y, p.z});
}

void TransformExtensions::SetPositionZ(Engine::Transform& t, float z) {
    const Vector3 p = t.Position();
    t.SetPosition({p.x, p.y, z});
}

void TransformExtensions::SetLocalPosition(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalPosition({x, y, z});
}

void TransformExtensions::SetLocalPosition(Engine::Transform& t, float x, float y) {
    t.SetLocalPosition({x, y, t.LocalPosition().z});
}

void TransformExtensions::SetLocalPositionX(Engine::Transform& t, float x) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
}

void TransformExtensions::SetLocalPositionY(Engine::Transform& t, float y) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}

void TransformExtensions::SetLocalPositionZ(Engine::Transform& t, float z) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, z});
}

// The offset is turned into world axes first, because it is added to the world position.
void TransformExtensions::Move(Engine::Transform& t, float x, float y, float z, const Engine::Transform* relativeTo) {
    const Vector3 delta{x, y, z};
    t.SetPosition(t.Position() + (relativeTo ? relativeTo->TransformDirection(delta) : delta));
}

void TransformExtensions::MoveX(Engine::Transform& t, float x, const Engine::Transform* relativeTo) {
    Move(t, x, 0.0f, 0.0f, relativeTo);
}

// Leaving the reference out differs from passing null: this overload follows t's own axes, the
// other one with null follows the world's. For a t turned 90 degrees about z, x = 1 moves it along
// the world's y axis here, but along the world's x axis there.
void TransformExtensions::Move(Engine::Transform& t, float x, float y, float z) {
    t.Translate({x, y, z}, Engine::Space::Self);
}

void TransformExtensions::MoveX(Engine::Transform& t, float x) {
    Move(t, x, 0.0f, 0.0f);
}

void TransformExtensions::SetLocalScale(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalScale({x, y, z});
}

void TransformExtensions::SetLocalScaleX(Engine::Transform& t, float x) {
    const Vector3 s = t.LocalScale();
    t.SetLocalScale({x, s.y, s.z});
}

void TransformExtensions::SetLocalScaleY(Engine::Transform& t, float y) {
    const Vector3 s = t.LocalScale();
    t.SetLocalScale({s.x, y, s.z});
}

void TransformExtensions::SetLocalScaleZ(Engine::Transform& t, float z) {
    const Vector3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y, z});
}

void TransformExtensions::SetEulerAngles(Engine::Transform& t, float x, float y, float z) {
    t.SetEulerAngles({x, y, z});
}

// The other two angles are written back as EulerAngles reports them, so the result depends on that
// reading, not on the values a caller set earlier.
void TransformExtensions::SetEulerAngleX(Engine::Transform& t, float x) {
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({x, e.y, e.z});
}

void TransformExtensions::SetEulerAngleY(Engine::Transform& t, float y) {
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, y, e.z});
}

void TransformExtensions::SetEulerAngleZ(Engine::Transform& t, float z) {
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y, z});
}

void TransformExtensions::SetLocalEulerAngles(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles({x, y, z});
}

void TransformExtensions::SetLocalEulerAngles(Engine::Transform& t, float x, float y) {
    t.SetLocalEulerAngles({x, y, t.LocalEulerAngles().z});
}

void TransformExtensions::SetLocalEulerAngleX(Engine::Transform& t, float x) {
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({x, e.y, e.z});
}

void TransformExtensions::SetLocalEulerAngleY(Engine::Transform& t, float y) {
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, y, e.z});
}

void TransformExtensions::SetLocalEulerAngleZ(Engine::Transform& t, float z) {
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, z});
}

// Position and rotation are matched in world space but scale in local space, so under parents of
// different scale t can reach the target's pose and still differ in size.
void TransformExtensions::LerpTo(Engine::Transform& t, const Engine::Transform& target, float fraction) {
    LerpPosition(t, target.Position(), fraction);
    LerpRotation(t, target.Rotation(), fraction);
    LerpLocalScale(t, target.LocalScale(), fraction);
}

void TransformExtensions::LerpPosition(Engine::Transform& t, Vector3 point, float fraction) {
    t.SetPosition(LerpEach(t.Position(), point, fraction));
}

void TransformExtensions::LerpPosition(Engine::Transform& t, Vector2 point, float fraction) {
    const Vector3 p = t.Position();
    // The current z serves as the target z, so the difference on that axis is zero and depth stays
    // as it is.
    LerpPosition(t, Vector3{point.x, point.y, p.z}, fraction);
}

// Interpolates the quaternions themselves, not angles per axis; the fraction is handed on as
// given, so its limits are up to Quaternion::Lerp.
void TransformExtensions::LerpRotation(Engine::Transform& t, Engine::Quaternion rotation, float fraction) {
    t.SetRotation(Engine::Quaternion::Lerp(t.Rotation(), rotation, fraction));
}

void TransformExtensions::LerpLocalScale(Engine::Transform& t, Vector3 scale, float fraction) {
    t.SetLocalScale(LerpEach(t.LocalScale(), scale, fraction));
}

void TransformExtensions::SmoothPosition(Engine::Transform& t, Vector3 point, float fraction) {
    t.SetPosition(Blend(t.Position(), point, Smooth(fraction)));
}

// Angles are blended as plain numbers: from 350 to 10 at 0.5 gives 180, the long way round, not 0.
void TransformExtensions::SmoothEulerAngles(Engine::Transform& t, Vector3 angles, float fraction) {
    t.SetEulerAngles(Blend(t.EulerAngles(), angles, Smooth(fraction)));
}

void TransformExtensions::SmoothLocalScale(Engine::Transform& t, Vector3 scale, float fraction) {
    t.SetLocalScale(Blend(t.LocalScale(), scale, Smooth(fraction)));
}

// The two transforms act as markers for the limits: world position and angles, but local scale.
void TransformExtensions::ClampTo(Engine::Transform& t, const Engine::Transform& minimum,
                                  const Engine::Transform& maximum) {
    ClampPosition(t, minimum.Position(), maximum.Position());
    ClampEulerAngles(t, minimum.EulerAngles(), maximum.EulerAngles());
    ClampLocalScale(t, minimum.LocalScale(), maximum.LocalScale());
}

void TransformExtensions::ClampPosition(Engine::Transform& t, Vector3 minimum, Vector3 maximum) {
    t.SetPosition(ClampEach(t.Position(), minimum, maximum));
}

void TransformExtensions::ClampPosition(Engine::Transform& t, Vector2 minimum, Vector2 maximum) {
    const Vector3 p = t.Position();
    // Using the current z as both limits leaves depth unchanged.
    ClampPosition(t, Vector3{minimum.x, minimum.y, p.z}, Vector3{maximum.x, maximum.y, p.z});
}

// The limits must use the same range of degrees that EulerAngles reports. If a turn of -10 is
// reported as 350, limits of -30 and 30 give 30.
void TransformExtensions::ClampEulerAngles(Engine::Transform& t, Vector3 minimum, Vector3 maximum) {
    t.SetEulerAngles(ClampEach(t.EulerAngles(), minimum, maximum));
}

void TransformExtensions::ClampLocalScale(Engine::Transform& t, Vector3 minimum, Vector3 maximum) {
    t.SetLocalScale(ClampEach(t.LocalScale(), minimum, maximum));
}

void TransformExtensions::LookAt2D(Engine::Transform& t, const Engine::Transform& target) {
    LookAt(t, PlanePosition(target), Vector3::Forward(), 0.0f);
}

void TransformExtensions::LookAt2D(Engine::Transform& t, const Engine::Transform& target, Vector3 axis) {
    LookAt(t, PlanePosition(target), axis, 0.0f);
}

// The type of the third argument selects the overload: a float is an offset in degrees, a Vector3
// is the axis.
void TransformExtensions::LookAt2D(Engine::Transform& t, const Engine::Transform& target, float offsetDegrees) {
    LookAt(t, PlanePosition(target), Vector3::Forward(), offsetDegrees);
}

void TransformExtensions::LookAt2D(Engine::Transform& t, const Engine::Transform& target, Vector3 axis,
                                   float offsetDegrees) {
    LookAt(t, PlanePosition(target), axis, offsetDegrees);
}

void TransformExtensions::LookAt2D(Engine::Transform& t, Vector2 target) {
    LookAt(t, target, Vector3::Forward(), 0.0f);
}

void TransformExtensions::LookAt2D(Engine::Transform& t, Vector2 target, Vector3 axis) {
    LookAt(t, target, axis, 0.0f);
}

void TransformExtensions::LookAt2D(Engine::Transform& t, Vector2 target, float offsetDegrees) {
    LookAt(t, target, Vector3::Forward(), offsetDegrees);
}

void TransformExtensions::LookAt2D(Engine::Transform& t, Vector2 target, Vector3 axis, float offsetDegrees) {
    LookAt(t, target, axis, offsetDegrees);
}

// The parent is kept, so t ends up at its parent's origin with the parent's orientation; a root
// goes to the world origin.
void TransformExtensions::ResetLocal(Engine::Transform& t) {
    t.SetLocalPosition(Vector3::Zero());
    t.SetLocalRotation(Engine::Quaternion::Identity());
    t.SetLocalScale(Vector3::One());
}

void TransformExtensions::FillParent(Engine::RectTransform& t) {
    t.SetAnchoredPosition3D(Vector3::Zero());
    // Anchors at 0 and 1 tie the rect's corners to the parent's, so it follows when the parent is
    // resized.
    t.SetAnchorMin(Vector2::Zero());
    t.SetAnchorMax(Vector2::One());
    // With stretched anchors this is the difference from the parent's size, so zero means equally
    // large.
    t.SetSizeDelta(Vector2::Zero());
}

// The list is a snapshot: children added or removed later do not change it, and its pointers do
// not own the transforms.
std::vector<Engine::Transform*> TransformExtensions::GetChildren(const Engine::Transform& t) {
    std::vector<Engine::Transform*> children;
    children.reserve(static_cast<size_t>(t.ChildCount()));
    for (Engine::Transform* child : t.Children()) children.push_back(child);
    return children;
}

void TransformExtensions::DestroyChildren(const Engine::Transform& t) {
    // Walking the snapshot keeps removals from disturbing the loop. As destruction waits for the
    // end of the frame, the children can still be listed right after this call.
    for (Engine::Transform* child : GetChildren(t)) Engine::Object::Destroy(child->GetGameObject());
}

// Begins with t's own name and puts each ancestor in front: "C", then "B/C", then "A/B/C".
// Siblings with equal names share a path, so it does not identify an object uniquely.
std::string TransformExtensions::GetHierarchyPath(const Engine::Transform& t) {
    std::string path = t.GetGameObject()->Name();
    for (const Engine::Transform* ancestor = t.Parent(); ancestor; ancestor = ancestor->Parent())
        path = ancestor->GetGameObject()->Name() + kHierarchySeparator + path;
    return path;
}

}  // namespace BrelFramework::Fw
