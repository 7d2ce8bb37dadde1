/*
 * Turns a sprite, or a plain colour when there is none, into textured quads on the canvas draw
 * list. EmitDrawItems chooses the route: nine pieces for sliced and tiled images, two for a
 * partial fill that keeps its border, one for the rest. Style works out once what the pieces of an
 * image share, and AddPiece turns each rect and uv range into a quad through Piece. ShapeQuad
 * returns the whole image as one quad without adding it to the list.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"

namespace Engine {

// The clamp keeps the later cropping inside the rect and the sprite's uv range.
void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

Vector2 Image::NativeSize() const {
    if (!_sprite) return {};
    // A sprite at 100 pixels per unit maps one pixel to one canvas unit; 200 pixels at 50 per unit
    // become 400.
    return _sprite->PixelSize() * (100.0f / _sprite->PixelsPerUnit());
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !_sprite) return;
    // Bringing the anchors together first makes the size delta the full size, not an addition to a
    // stretched span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(NativeSize());
}

Image::PieceStyle Image::Style(const CanvasDrawContext& context, const RectTransform& rt) const {
    const Material& material = *GetMaterial();
    PieceStyle style{context.Map(rt),     rt.GetRect(), {}, material.MainTextureScale(), material.MainTextureOffset(),
                     FinalColor(context), false};
    style.corners = style.map.Corners(style.rect);
    // Mirroring reverses the winding of the corners, so a quad that looks reversed only because it
    // is mirrored still counts as facing front.
    style.backFacing = DrawList::IsBackFacing(style.corners) != context.Mirrored(rt);
    return style;
}

DrawQuad Image::Piece(const PieceStyle& style, Rect r, Vector2 uvMin, Vector2 uvMax) const {
    DrawQuad quad;
    // A piece covering the whole rect reuses the corners already mapped in Style.
    quad.corners = r == style.rect ? style.corners : style.map.Corners(r);
    const Vector2 scale = style.uvScale;
    const Vector2 offset = style.uvOffset;
    auto uv = [&](float u, float v) { return Vector2{u * scale.x + offset.x, v * scale.y + offset.y}; };
    // The uvs run bottom-left, top-left, top-right, bottom-right and have to pair up with the
    // order of the corners.
    quad.uvs = {uv(uvMin.x, uvMin.y), uv(uvMin.x, uvMax.y), uv(uvMax.x, uvMax.y), uv(uvMax.x, uvMin.y)};
    if (_sprite) quad.texture = _sprite->GetTexture().get();
    quad.color = style.color;
    quad.backFacing = style.backFacing;
    quad.blend = _blend;
    // Without a material of its own the quad's material is left unset; the default's tint is
    // already in the style's colour.
    if (HasOwnMaterial()) quad.material = GetMaterial().get();
    return quad;
}

void Image::AddPiece(CanvasDrawContext& context, const PieceStyle& style, Rect r, Vector2 uvMin, Vector2 uvMax) const {
    // The quad holds only a raw texture pointer, so the list is also given the owning one.
    if (_sprite) context.list->Keep(_sprite->GetTexture());
    context.list->Add(Piece(style, r, uvMin, uvMax), context.clip);
}

// Ignores fill, slicing and tiling. A null list is accepted here, unlike in AddPiece.
DrawQuad Image::ShapeQuad(const CanvasDrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return DrawQuad{};
    if (_sprite && context.list) context.list->Keep(_sprite->GetTexture());
    const Vector2 uvMin = _sprite ? _sprite->UvMin() : Vector2{0, 0};
    const Vector2 uvMax = _sprite ? _sprite->UvMax() : Vector2{1, 1};
    return Piece(Style(context, *rt), rt->GetRect(), uvMin, uvMax);
}

// Cuts the rect and the sprite at the same four edges on each axis and emits the resulting 3 by 3
// grid. The caller has already checked the sprite and the rect transform.
void Image::EmitSliced(CanvasDrawContext& context, const PieceStyle& style, bool tiled) const {
    const Rect r = GetRectTransform()->GetRect();
    const SpriteBorder b = _sprite->Border();
    const Vector2 uvMin = _sprite->UvMin();
    const Vector2 uvMax = _sprite->UvMax();
    const Vector2 px = _sprite->PixelSize();
    const float units = 100.0f / _sprite->PixelsPerUnit();  // canvas units per sprite pixel
    // Borders in canvas units, shrunk together when the rect is smaller than both of them.
    float left = b.left * units, right = b.right * units, bottom = b.bottom * units, top = b.top * units;
    const float w = std::fabs(r.width), h = std::fabs(r.height);
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, which leaves no
    // middle. Their uvs stay whole, so the border is squeezed, not cropped.
    if (left + right > w && left + right > 0) {
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
    // The uv span of one sprite pixel: a range of 0.5 over 100 pixels gives 0.005, so a border of
    // 10 pixels covers 0.05.
    const float du = px.x > 0 ? (uvMax.x - uvMin.x) / px.x : 0.0f;
    const float dv = px.y > 0 ? (uvMax.y - uvMin.y) / px.y : 0.0f;
    const float us[4] = {uvMin.x, uvMin.x + b.left * du, uvMax.x - b.right * du, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + b.bottom * dv, uvMax.y - b.top * dv, uvMax.y};
    // The stretched middle starts and ends at texel centres, so filtering does not smear the border's texels
    // into it.
    const float mu = us[2] - us[1] > du ? du * 0.5f : 0.0f;
    // A middle of one texel or less gets no inset, as half a texel from both sides would use it
    // up.
    const float mv = vs[2] - vs[1] > dv ? dv * 0.5f : 0.0f;
    const float u0s[3] = {us[0], us[1] + mu, us[2]};
    const float u1s[3] = {us[1], us[2] - mu, us[3]};
    const float v0s[3] = {vs[0], vs[1] + mv, vs[2]};
    const float v1s[3] = {vs[1], vs[2] - mv, vs[3]};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Missing borders and a used-up middle give empty strips, which are skipped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const bool centre = i == 1 && j == 1;
            if (centre && !_fillCenter) continue;
            // Tiling affects only the centre; the edges of a tiled image stretch as in a sliced
            // one.
            if (!centre || !tiled) {
                AddPiece(context, style, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), {u0s[i], v0s[j]},
                         {u1s[i], v1s[j]});
                continue;
            }
            // The middle repeats at the sprite's size from its bottom-left corner; the last row and column are cut.
            float tileW = (px.x - b.left - b.right) * units;
            float tileH = (px.y - b.bottom - b.top) * units;
            // Borders that cover the whole sprite leave nothing to repeat, and a zero step would
            // keep the loops below from ending.
            if (!(tileW > 0) || !(tileH > 0)) continue;
            const float spanW = xs[2] - xs[1], spanH = ys[2] - ys[1];
            // A tiny sprite over a huge rect would mean thousands of pieces: grow the tiles instead.
            constexpr float kMaxTilesPerAxis = 32.0f;
            // A span of 3200 with tiles of 10 uses tiles of 100 instead, 32 along the axis.
            tileW = std::max(tileW, spanW / kMaxTilesPerAxis);
            tileH = std::max(tileH, spanH / kMaxTilesPerAxis);
            // The small margin stops rounding from adding a sliver after the last full tile.
            for (float y = ys[1]; y < ys[2] - 1e-4f; y += tileH) {
                const float y1 = std::min(y + tileH, ys[2]);
                const float fv = (y1 - y) / tileH;
                for (float x = xs[1]; x < xs[2] - 1e-4f; x += tileW) {
                    const float x1 = std::min(x + tileW, xs[2]);
                    // The last tile shows only the share that fits: in a span of 250 with tiles of
                    // 100, the third is 50 wide and takes half the uv range.
                    const float fu = (x1 - x) / tileW;
                    AddPiece(context, style, Rect::MinMax({x, y}, {x1, y1}), {us[1], vs[1]},
                             {us[1] + (us[2] - us[1]) * fu, vs[1] + (vs[2] - vs[1]) * fv});
                }
            }
        }
}

// Draws a partial fill as two pieces, the body from the fill origin and the sprite's far border at
// the cut end. It divides by the rect's length and the sprite's pixel size along the fill, which
// EmitDrawItems has checked to be above zero.
void Image::EmitFilledWithBorder(CanvasDrawContext& context, const PieceStyle& style) const {
    const Rect r = style.rect;
    const bool horizontal = _fillMethod == FillMethod::Horizontal;
    const SpriteBorder b = _sprite->Border();
    const float pixels = horizontal ? _sprite->PixelSize().x : _sprite->PixelSize().y;
    const float start = horizontal ? r.x : r.y;
    const float length = horizontal ? r.width : r.height;
    const float u0 = horizontal ? _sprite->UvMin().x : _sprite->UvMin().y;
    const float u1 = horizontal ? _sprite->UvMax().x : _sprite->UvMax().y;
    const float du = u1 - u0;
    const bool fromStart = _fillOrigin == 0;
    const float originBorder = (fromStart ? (horizontal ? b.left : b.bottom) : (horizontal ? b.right : b.top));
    const float cutBorder = (fromStart ? (horizontal ? b.right : b.top) : (horizontal ? b.left : b.bottom));
    // The borders stretch with the sprite; a part shorter than both ends shows a share of each.
    const float shown = length * _fillAmount;
    // Length 200, a sprite of 100 pixels, borders of 10 and a fill of 0.5 show 100 units: the cut
    // border takes 20, the body runs from 0 to 80 with the first 0.4 of the uv range, and the
    // border from 80 to 100 with the last 0.1.
    float cut = cutBorder / pixels * length;
    const float ends = (originBorder + cutBorder) / pixels * length;
    // At a fill of 0.1 only 20 units show while both ends need 40, so the cut border is halved to
    // 10.
    if (ends > shown && ends > 0.0f) cut *= shown / ends;
    auto piece = [&](float lo, float hi, float uvLo, float uvHi) {
        // Drops an empty piece, such as the cut end of a sprite with no border there.
        if (!(hi > lo)) return;
        const Vector2 uvMin = horizontal ? Vector2{uvLo, _sprite->UvMin().y} : Vector2{_sprite->UvMin().x, uvLo};
        const Vector2 uvMax = horizontal ? Vector2{uvHi, _sprite->UvMax().y} : Vector2{_sprite->UvMax().x, uvHi};
        const Rect part = horizontal ? Rect{lo, r.y, hi - lo, r.height} : Rect{r.x, lo, r.width, hi - lo};
        AddPiece(context, style, part, uvMin, uvMax);
    };
    const float body = (shown - cut) / length * du;
    const float border = cut / length * du;
    if (fromStart) {
        piece(start, start + shown - cut, u0, u0 + body);
        piece(start + shown - cut, start + shown, u1 - border, u1);
    } else {
        // Filling from the far end swaps the order: the low border sits at the cut, and the body
        // reaches the end of the rect. With the numbers above, the border spans 100 to 120 and the
        // body 120 to 200.
        const float end = start + length;
        piece(end - shown, end - shown + cut, u0, u0 + border);
        piece(end - shown + cut, end, u1 - body, u1);
    }
}

void Image::EmitDrawItems(CanvasDrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt || !context.list) return;
    if (_type == Type::Filled && _fillAmount <= 0.0f) return;
    Rect r = rt->GetRect();
    const PieceStyle style = Style(context, *rt);
    // Sliced and tiled images without a sprite fall through to the single quad at the end.
    if ((_type == Type::Sliced || _type == Type::Tiled) && _sprite) {
        EmitSliced(context, style, _type == Type::Tiled);
        return;
    }
    // A full fill needs no cut end and is drawn as a plain quad, as is one whose rect or sprite
    // has no length along the fill.
    if (_type == Type::Filled && _fillKeepsBorder && _fillAmount < 1.0f && _sprite &&
        (_fillMethod == FillMethod::Horizontal ? r.width > 0.0f && _sprite->PixelSize().x > 0.0f
                                               : r.height > 0.0f && _sprite->PixelSize().y > 0.0f)) {
        EmitFilledWithBorder(context, style);
        return;
    }
    Vector2 uvMin = _sprite ? _sprite->UvMin() : Vector2{0, 0};
    Vector2 uvMax = _sprite ? _sprite->UvMax() : Vector2{1, 1};
    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) return;
        // The rect and the uv range are cut by the same share, so the picture is cropped, not
        // squeezed: a width of 200 at 0.25 shows 50 units and a quarter of the sprite.
        const float f = _fillAmount;
        if (_fillMethod == FillMethod::Horizontal) {
            const float w = r.width * f;
            const float uw = (uvMax.x - uvMin.x) * f;
            if (_fillOrigin == 0) {
                r.width = w;
                uvMax.x = uvMin.x + uw;
            } else {
                // The start moves before the width changes, because XMax() depends on the old
                // width: 0 to 200 cut to 50 starts at 150.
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
    AddPiece(context, style, r, uvMin, uvMax);
}

}  // namespace Engine
