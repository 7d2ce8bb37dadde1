/*
 * Answers the questions the pointer and drawing code ask of a visible element: its material, its
 * root canvas, its colour and whether it is hit. The screen-point hit test only builds a ray and
 * hands it to the ray overload.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

const std::shared_ptr<Material>& Graphic::GetMaterial() const {
    // A material with its destruction pending counts as none, so the shared default takes over.
    return HasOwnMaterial() ? _material : Material::Default();
}

Canvas* Graphic::GetCanvas() const {
    GameObject* go = GetGameObject();
    Canvas* canvas = go ? go->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->RootCanvas() : nullptr;
}

bool Graphic::HitTest(Vector2 screenPoint, const Camera* camera) const {
    return HitTest(RectTransformUtility::ScreenPointRay(screenPoint, camera));
}

Rect Graphic::RaycastRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    const Rect r = rt->GetRect();
    const Padding& p = _raycastPadding;
    Rect area = Rect::MinMax({r.x - p.left, r.y - p.bottom}, {r.XMax() + p.right, r.YMax() + p.top});
    // The middle is taken before the size changes: a rect from 0 to 20 with a least width of 44
    // becomes -12 to 32.
    const Vector2 middle = area.Center();
    if (area.width < _minimumRaycastSize.x) {
        area.width = _minimumRaycastSize.x;
        area.x = middle.x - area.width * 0.5f;
    }
    if (area.height < _minimumRaycastSize.y) {
        area.height = _minimumRaycastSize.y;
        area.y = middle.y - area.height * 0.5f;
    }
    return area;
}

bool Graphic::HitTest(const Ray& ray) const {
    const RectTransform* rt = GetRectTransform();
    Vector2 local;
    // `local` is read only after the ray has given a point.
    return rt && RectTransformUtility::RayToLocalPoint(rt, ray, local) && RaycastRect().Contains(local);
}

Color Graphic::FinalColor(const CanvasDrawContext& context) const {
    Color c = _color * GetMaterial()->GetColor();
    c.a *= context.alpha;
    return c;
}

}  // namespace Engine
