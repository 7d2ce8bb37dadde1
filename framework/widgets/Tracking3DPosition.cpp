/*
 * Projects the target's world point to the screen through one camera, then back into the parent's
 * local space through the other, and places the element there. This repeats every Update from the
 * references held at that moment. While one is missing, or the conversion fails, the element keeps
 * its last position.
 */
#include "framework/widgets/Tracking3DPosition.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace BrelFramework::Fw {

namespace {
// Gives a result even when the bounds cross, which std::clamp doesn't define: with lower 100 and
// upper -100, 0 gives 100 and 200 gives -100.
float ClampAxis(float v, float lower, float upper) {
    if (v < lower) return lower;
    if (v > upper) return upper;
    return v;
}
}  // namespace

void Tracking3DPosition::SetTrackParams(Engine::Transform* target, Engine::Camera* targetCamera,
                                        Engine::Camera* uiCamera) {
    _target = target;
    _targetCamera = targetCamera;
    _uiCamera = uiCamera;
}

void Tracking3DPosition::Update() {
    const Engine::Transform* target = _target.Get();
    const Engine::Camera* targetCamera = _targetCamera.Get();
    const Engine::Camera* uiCamera = _uiCamera.Get();
    Engine::RectTransform* element = GetRectTransform();
    const Engine::RectTransform* parent = element && element->Parent() && element->Parent()->IsRect()
                                              ? static_cast<const Engine::RectTransform*>(element->Parent())
                                              : nullptr;
    if (!target || !targetCamera || !uiCamera || !parent) return;

    const Engine::Vector3 screen = targetCamera->WorldToScreenPoint(target->Position() + _offset);
    Engine::Vector2 p;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, uiCamera, p))
        return;
    if (_clampScreenEdge) {
        // Behind the camera the projection comes out mirrored.
        if (screen.z < 0.0f) p = Engine::Vector2{-p.x, -p.y};
        const Engine::Rect area = parent->GetRect();
        const bool inside = area.x <= p.x && p.x < area.x + area.width && area.y <= p.y && p.y < area.y + area.height;
        if (!inside) {
            const Engine::Rect own = element->GetRect();
            // Bounds are drawn in by half the element's size: an area from -400 to 400 and a width
            // of 100 allow -350 to 350, so 500 becomes 350. An element larger than the area makes
            // the bounds cross.
            p.x = ClampAxis(p.x, area.x + own.width * 0.5f, area.x + area.width - own.width * 0.5f);
            p.y = ClampAxis(p.y, area.y + own.height * 0.5f, area.y + area.height - own.height * 0.5f);
        }
    }
    element->SetLocalPosition({p.x, p.y, 0.0f});
}

}  // namespace BrelFramework::Fw
