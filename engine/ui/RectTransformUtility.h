#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace Engine {

// Conversions between screen points and rect transforms. `camera` is the canvas's camera, or null for an overlay
// canvas (whose world space is the screen).
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The point of the rect's plane under the screen point; false when the plane is seen edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // The same in the rect's local space (its origin is the pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
    // The line of sight through a screen point (along +z through the screen for an overlay).
    static Ray ScreenPointRay(Vector2 screen, const Camera* camera);
    // Where the line meets the rect's plane, in its local space; false when it runs along the plane.
    static bool RayToLocalPoint(const RectTransform* rect, const Ray& ray, Vector2& local);
};

}  // namespace Engine
