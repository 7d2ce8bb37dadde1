/*
 * Maps screen points onto rect planes by casting a line and intersecting it. The local-space route
 * builds a line, meets it with the plane z = 0 and, for hit tests, checks the result against the
 * rect; the world-space route solves the plane equation directly. Output arguments are written
 * only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screen);
    } else {
        // The distance along the line may be negative below, so where the line starts on z does
        // not decide whether it hits.
        ray = {{screen.x, screen.y, -100000.0f}, Vector3::Forward()};
    }
    const Vector3 normal = rect->Rotation() * Vector3::Forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    // The line is nearly parallel to the plane; dividing by this would throw the point far away.
    if (std::fabs(facing) < 1e-6f) return false;
    const float t = Vector3::Dot(rect->Position() - ray.origin, normal) / facing;
    world = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    return rect && RayToLocalPoint(rect, ScreenPointRay(screen, camera), local);
}

Ray RectTransformUtility::ScreenPointRay(Vector2 screen, const Camera* camera) {
    if (camera) return camera->ScreenPointToRay(screen);
    return {{screen.x, screen.y, 0.0f}, Vector3::Forward()};
}

bool RectTransformUtility::RayToLocalPoint(const RectTransform* rect, const Ray& ray, Vector2& local) {
    if (!rect) return false;
    const Matrix4x4& m = rect->WorldToLocalMatrix();
    const Vector3 a = m.MultiplyPoint(ray.origin);
    // Transforming two points and subtracting drops the matrix's translation from the direction.
    // The direction keeps its local scale, which the division below cancels: a.z = -10 and d.z = 2
    // give t = 5.
    const Vector3 d = m.MultiplyPoint(ray.origin + ray.direction) - a;
    if (std::fabs(d.z) < 1e-9f) {
        // A hierarchy flattened by a zero z scale maps every point onto the plane.
        if (std::fabs(a.z) > 1e-6f) return false;
        local = a.XY();
        return true;
    }
    const float t = -a.z / d.z;
    local = {a.x + d.x * t, a.y + d.y * t};
    return true;
}

// The test runs in local space, so it also holds for a rotated or scaled rect.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->GetRect().Contains(local);
}

}  // namespace Engine
