/*
 * Pairs a pixel rectangle of a shared texture with a pivot and scale, and turns that rectangle
 * into texture coordinates. Load goes through Create, which settles the texture and rectangle
 * before the constructor runs.
 */
#include "engine/render/Sprite.h"

#include <cmath>

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
    // Reads the member because the parameter was moved from; the texture must not be null, which
    // Create checks.
    SetName(_texture->Path());
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    // An empty rectangle means the whole texture; its size is read before the move below.
    if (rect.width <= 0 || rect.height <= 0)
        rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    return Create(Texture::Load(path));
}

void Sprite::SetBorder(SpriteBorder b) {
    // Negative, infinite and NaN widths become 0.
    auto width = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    b = {width(b.left), width(b.bottom), width(b.right), width(b.top)};
    // Opposite borders that overlap shrink in proportion: 40 and 20 on a width of 30 become 20 and
    // 10.
    if (b.left + b.right > _rect.width) {
        const float k = _rect.width / (b.left + b.right);
        b.left *= k;
        b.right *= k;
    }
    if (b.bottom + b.top > _rect.height) {
        const float k = _rect.height / (b.bottom + b.top);
        b.bottom *= k;
        b.top *= k;
    }
    _border = b;
}

Vector2 Sprite::UvMin() const {
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    return {w > 0 ? _rect.x / w : 0.0f, h > 0 ? _rect.y / h : 0.0f};
}

// A texture without size yields 1 here and 0 in UvMin, avoiding division by zero.
Vector2 Sprite::UvMax() const {
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    return {w > 0 ? _rect.XMax() / w : 1.0f, h > 0 ? _rect.YMax() / h : 1.0f};
}

}  // namespace Engine
