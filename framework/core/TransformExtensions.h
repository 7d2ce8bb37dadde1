#pragma once

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace BrelFramework::Fw {

// Everyday operations on a transform: one axis at a time, interpolation and clamping, turning toward a point in
// the plane, resetting, children and the hierarchy path. Position and Euler-angle setters act on world values,
// the Local ones on local values; the axes a setter does not name keep their current values.
class TransformExtensions {
public:
    // Joins the names of GetHierarchyPath, the way Transform::Find reads a path.
    static constexpr const char* kHierarchySeparator = "/";

    static void SetPosition(Engine::Transform& t, float x, float y, float z);
    static void SetPosition(Engine::Transform& t, float x, float y);
    static void SetPositionX(Engine::Transform& t, float x);
    static void SetPositionY(Engine::Transform& t, float y);
    static void SetPositionZ(Engine::Transform& t, float z);
    static void SetLocalPosition(Engine::Transform& t, float x, float y, float z);
    static void SetLocalPosition(Engine::Transform& t, float x, float y);
    static void SetLocalPositionX(Engine::Transform& t, float x);
    static void SetLocalPositionY(Engine::Transform& t, float y);
    static void SetLocalPositionZ(Engine::Transform& t, float z);

    // Translation along the reference transform's axes (world axes when it is null), or along t's own.
    static void Move(Engine::Transform& t, float x, float y, float z, const Engine::Transform* relativeTo);
    static void MoveX(Engine::Transform& t, float x, const Engine::Transform* relativeTo);
    static void Move(Engine::Transform& t, float x, float y, float z);
    static void MoveX(Engine::Transform& t, float x);

    static void SetLocalScale(Engine::Transform& t, float x, float y, float z);
    static void SetLocalScaleX(Engine::Transform& t, float x);
    static void SetLocalScaleY(Engine::Transform& t, float y);
    static void SetLocalScaleZ(Engine::Transform& t, float z);

    // Degrees.
    static void SetEulerAngles(Engine::Transform& t, float x, float y, float z);
    static void SetEulerAngleX(Engine::Transform& t, float x);
    static void SetEulerAngleY(Engine::Transform& t, float y);
    static void SetEulerAngleZ(Engine::Transform& t, float z);
    static void SetLocalEulerAngles(Engine::Transform& t, float x, float y, float z);
    static void SetLocalEulerAngles(Engine::Transform& t, float x, float y);
    static void SetLocalEulerAngleX(Engine::Transform& t, float x);
    static void SetLocalEulerAngleY(Engine::Transform& t, float y);
    static void SetLocalEulerAngleZ(Engine::Transform& t, float z);

    // Toward the target's world position and rotation and its local scale. The fraction is clamped to 0..1.
    static void LerpTo(Engine::Transform& t, const Engine::Transform& target, float fraction);
    static void LerpPosition(Engine::Transform& t, Engine::Vector3 point, float fraction);
    static void LerpPosition(Engine::Transform& t, Engine::Vector2 point, float fraction);
    static void LerpRotation(Engine::Transform& t, Engine::Quaternion rotation, float fraction);
    static void LerpLocalScale(Engine::Transform& t, Engine::Vector3 scale, float fraction);

    // Smoothstep blends (3f² - 2f³ of the clamped fraction); the angles blend per component, without wrapping.
    static void SmoothPosition(Engine::Transform& t, Engine::Vector3 point, float fraction);
    static void SmoothEulerAngles(Engine::Transform& t, Engine::Vector3 angles, float fraction);
    static void SmoothLocalScale(Engine::Transform& t, Engine::Vector3 scale, float fraction);

    // Per axis: below the minimum gives the minimum, otherwise above the maximum gives the maximum.
    static void ClampTo(Engine::Transform& t, const Engine::Transform& minimum, const Engine::Transform& maximum);
    static void ClampPosition(Engine::Transform& t, Engine::Vector3 minimum, Engine::Vector3 maximum);
    static void ClampPosition(Engine::Transform& t, Engine::Vector2 minimum, Engine::Vector2 maximum);
    static void ClampEulerAngles(Engine::Transform& t, Engine::Vector3 minimum, Engine::Vector3 maximum);
    static void ClampLocalScale(Engine::Transform& t, Engine::Vector3 minimum, Engine::Vector3 maximum);

    // Turns t about the axis (the world forward axis unless given) by the plane angle from its world position to
    // the target's (x and y only), plus the offset in degrees.
    static void LookAt2D(Engine::Transform& t, const Engine::Transform& target);
    static void LookAt2D(Engine::Transform& t, const Engine::Transform& target, Engine::Vector3 axis);
    static void LookAt2D(Engine::Transform& t, const Engine::Transform& target, float offsetDegrees);
    static void LookAt2D(Engine::Transform& t, const Engine::Transform& target, Engine::Vector3 axis,
                         float offsetDegrees);
    static void LookAt2D(Engine::Transform& t, Engine::Vector2 target);
    static void LookAt2D(Engine::Transform& t, Engine::Vector2 target, Engine::Vector3 axis);
    static void LookAt2D(Engine::Transform& t, Engine::Vector2 target, float offsetDegrees);
    static void LookAt2D(Engine::Transform& t, Engine::Vector2 target, Engine::Vector3 axis, float offsetDegrees);

    static void ResetLocal(Engine::Transform& t);
    // Stretches the rect over its parent's.
    static void FillParent(Engine::RectTransform& t);

    // The direct children in index order.
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform& t);
    // Destroys the children's objects (at the end of the frame); the list is taken first.
    static void DestroyChildren(const Engine::Transform& t);
    // "Root/Parent/Name"; a root gives its own name.
    static std::string GetHierarchyPath(const Engine::Transform& t);
};

}  // namespace BrelFramework::Fw
