#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

const std::shared_ptr<Material>& Graphic::GetMaterial() const {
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

bool Graphic::HitTest(const Ray& ray) const {
    const RectTransform* rt = GetRectTransform();
    Vector2 local;
    return rt && RectTransformUtility::RayToLocalPoint(rt, ray, local) && rt->GetRect().Contains(local);
}

Color Graphic::FinalColor(const CanvasDrawContext& context) const {
    Color c = _color * GetMaterial()->GetColor();
    c.a *= context.alpha;
    return c;
}

}  // namespace Engine
