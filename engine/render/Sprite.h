#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

// The widths, in texture pixels, of the edges of a sprite that keep their size when it is stretched (sliced and
// tiled images).
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

// A picture: a rectangle of a texture. Shared by the images that show it; the asset system hands these out.
class Sprite : public Object {
public:
    // `rect` is in texture pixels with its origin at the texture's bottom-left corner; an empty rect takes the
    // whole texture. Null when the texture is null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = Vector2::Half(), float pixelsPerUnit = 100.0f);
    // Decodes the file into a texture of its own. Null, with an error logged, when it cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Rect TextureRect() const { return _rect; }
    // The picture's size in pixels: what "native size" gives an image.
    Vector2 PixelSize() const { return _rect.Size(); }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    SpriteBorder Border() const { return _border; }
    // Negative widths count as zero; edges wider than the picture are narrowed to fit it.
    void SetBorder(SpriteBorder border);
    // Texture coordinates (0..1, origin bottom-left) of the rect's corners.
    Vector2 UvMin() const;
    Vector2 UvMax() const;

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
};

}  // namespace Engine
