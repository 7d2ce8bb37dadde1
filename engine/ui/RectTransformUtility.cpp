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
        ray = {{screen.x, screen.y, -100000.0f}, Vector3::Forward()};
    }
    const Vector3 normal = rect->Rotation() * Vector3::Forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float t = Vector3::Dot(rect->Position() - ray.origin, normal) / facing;
    world = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect->InverseTransformPoint(world).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->GetRect().Contains(local);
}

}  // namespace Engine
