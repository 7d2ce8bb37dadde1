#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

Vector2 Image::NativeSize() const {
    if (!_sprite) return {};
    return _sprite->PixelSize() * (100.0f / _sprite->PixelsPerUnit());
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !_sprite) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(NativeSize());
}

void Image::EmitDrawItems(CanvasDrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt || !context.list) return;
    Rect r = rt->GetRect();
    Vector2 uvMin = _sprite ? _sprite->UvMin() : Vector2{0, 0};
    Vector2 uvMax = _sprite ? _sprite->UvMax() : Vector2{1, 1};
    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) return;
        const float f = _fillAmount;
        if (_fillMethod == FillMethod::Horizontal) {
            const float w = r.width * f;
            const float uw = (uvMax.x - uvMin.x) * f;
            if (_fillOrigin == 0) {
                r.width = w;
                uvMax.x = uvMin.x + uw;
            } else {
                r.x = r.XMax() - w;
                r.width = w;
                uvMin.x = uvMax.x - uw;
            }
        } else {
            const float h = r.height * f;
            const float uh = (uvMax.y - uvMin.y) * f;
            if (_fillOrigin == 0) {
                r.height = h;
                uvMax.y = uvMin.y + uh;
            } else {
                r.y = r.YMax() - h;
                r.height = h;
                uvMin.y = uvMax.y - uh;
            }
        }
    }
    DrawQuad quad;
    quad.corners = context.Corners(*rt, r);
    const Material& material = *GetMaterial();
    const Vector2 scale = material.MainTextureScale();
    const Vector2 offset = material.MainTextureOffset();
    auto uv = [&](float u, float v) { return Vector2{u * scale.x + offset.x, v * scale.y + offset.y}; };
    quad.uvs = {uv(uvMin.x, uvMin.y), uv(uvMin.x, uvMax.y), uv(uvMax.x, uvMax.y), uv(uvMax.x, uvMin.y)};
    if (_sprite) quad.texture = _sprite->GetTexture();
    quad.color = FinalColor(context);
    quad.backFacing = DrawList::IsBackFacing(quad.corners);
    if (HasOwnMaterial()) quad.material = GetMaterial().get();
    context.list->Add(std::move(quad), context.clip);
}

}  // namespace Engine
