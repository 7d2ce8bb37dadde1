#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// A sprite (or a plain colour without one) stretched over the rect. A filled image shows only the part of it given
// by FillAmount, cut along the fill method's axis from the fill origin; one that keeps its border ends the cut
// with the sprite's own border of that side (a bar's rounded end), stretched as the rest. A sliced image keeps the
// sprite's borders at their size and stretches the middle (panels, buttons); a tiled one repeats the middle at the
// sprite's size.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled, Sliced, Tiled };
    enum class FillMethod { Horizontal, Vertical };
    // For Horizontal: Left = 0, Right = 1. For Vertical: Bottom = 0, Top = 1.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    Image() = default;
    Image(const Image& other) = default;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        _sprite = std::move(sprite);
        if (const Transform* t = GetTransform(); t && t->UnderLayout()) Transform::TouchLayout();
    }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin == 1 ? 1 : 0; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillKeepsBorder() const { return _fillKeepsBorder; }
    void SetFillKeepsBorder(bool keep) { _fillKeepsBorder = keep; }

    // The sprite's pixel size (scaled by its pixels per unit), or zero without a sprite.
    Vector2 NativeSize() const;
    // Collapses the anchors to the min anchor and takes the native size. Nothing without a sprite.
    void SetNativeSize();

    float PreferredWidth() const override { return NativeSize().x; }
    float PreferredHeight() const override { return NativeSize().y; }

    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { _fillCenter = fill; }
    // How to draw: alpha blending, or additive for glows.
    BlendMode GetBlendMode() const { return _blend; }
    void SetBlendMode(BlendMode mode) { _blend = mode; }

    void EmitDrawItems(CanvasDrawContext& context) const override;
    // The quad of the whole rect as drawn (the shape of a mask on this image).
    DrawQuad ShapeQuad(const CanvasDrawContext& context) const;

private:
    // What every piece of one drawing of the image shares.
    struct PieceStyle {
        ScreenMap map;
        Rect rect;                       // the whole rect
        std::array<Vector2, 4> corners;  // and its corners on the screen
        Vector2 uvScale;
        Vector2 uvOffset;
        Color color;
        bool backFacing;
    };
    PieceStyle Style(const CanvasDrawContext& context, const RectTransform& rt) const;
    // One piece of the image: `r` in the rect's space, with the sprite's texture coordinates uvMin..uvMax.
    void AddPiece(CanvasDrawContext& context, const PieceStyle& style, Rect r, Vector2 uvMin, Vector2 uvMax) const;
    DrawQuad Piece(const PieceStyle& style, Rect r, Vector2 uvMin, Vector2 uvMax) const;
    void EmitSliced(CanvasDrawContext& context, const PieceStyle& style, bool tiled) const;
    // A filled image that ends its cut with the sprite's border: the part from the origin, then that border.
    void EmitFilledWithBorder(CanvasDrawContext& context, const PieceStyle& style) const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillKeepsBorder = false;
    bool _fillCenter = true;
    BlendMode _blend = BlendMode::Alpha;
};

}  // namespace Engine
