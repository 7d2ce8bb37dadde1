/*
 * Turns a string and its settings into draw items, one for each run that holds more than spaces.
 * Setters that affect the layout only mark it stale, and Layout rebuilds it when drawing or a link
 * lookup next asks. Outline and shadow are read while drawing, so changing them leaves the cached
 * layout valid. Preferred sizes are measured apart from that cache.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _settings(other._settings),
      _outlineColor(other._outlineColor),
      _outlineWidth(other._outlineWidth),
      _shadowColor(other._shadowColor),
      _shadowOffset(other._shadowOffset) {}

void Text::SetOutline(Color color, float width) {
    _outlineColor = color;
    // A NaN, infinite or negative width becomes 0, which EmitDrawItems takes as no outline.
    _outlineWidth = std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

void Text::SetShadow(Color color, Vector2 offset) {
    _shadowColor = color;
    _shadowOffset = std::isfinite(offset.x) && std::isfinite(offset.y) ? offset : Vector2{};
}

void Text::SetText(std::string text) {
    // Setting the same text again keeps the cached layout and does not touch the layout of the
    // parents.
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

Text::Text() {
    _settings.font = Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _settings.font = font ? std::move(font) : Font::Default();
    Invalidate();
}

void Text::SetFontSize(float size) {
    _settings.size = size > 0 ? size : 0.0f;
    Invalidate();
}

void Text::SetBold(bool bold) {
    _settings.bold = bold;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    _settings.alignment = alignment;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _settings.horizontalOverflow = mode;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _settings.verticalOverflow = mode;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    _settings.lineSpacing = spacing;
    Invalidate();
}

void Text::SetRichText(bool rich) {
    _settings.richText = rich;
    Invalidate();
}

const TextLayoutResult& Text::Layout() const {
    const RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect{};
    // No setter reports a resize, so the rect is compared on each call. The cache fields are
    // mutable because this runs from const methods such as EmitDrawItems.
    if (!_layoutValid || !(rect == _layoutRect)) {
        TextLayout::Build(_text, _settings, rect, _layout);
        _layoutRect = rect;
        _layoutValid = true;
    }
    return _layout;
}

int Text::FindIntersectingLink(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rt = GetRectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return -1;
    return Layout().LinkAt(local);
}

float Text::PreferredWidth() const {
    return TextLayout::PreferredWidth(_text, _settings);
}

void Text::PrepareGlyphs(std::string_view characters) const {
    TextLayout::PreferredWidth(characters, _settings);
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    // The height depends on the current width, so the width has to be settled before this is
    // asked.
    return TextLayout::PreferredHeight(_text, _settings, rt ? rt->GetRect().width : 0.0f);
}

void Text::EmitDrawItems(CanvasDrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt || !context.list || _text.empty()) return;
    const TextLayoutResult& layout = Layout();
    const Color base = FinalColor(context);
    const bool mirrored = context.Mirrored(*rt);
    const ScreenMap map = context.Map(*rt);
    for (const TextRun& run : layout.runs) {
        if (run.text.find_first_not_of(' ') == std::string::npos) continue;
        DrawText item;
        item.font = _settings.font.get();
        // The item holds a raw pointer, so the list is handed the shared one as well.
        context.list->Keep(_settings.font);
        item.bold = run.bold;
        const Rect box = run.Box();
        item.corners = map.Corners(box);
        const float localHeight = run.ascent + run.descent;
        const float screenHeight = Vector2::Distance(item.corners[0], item.corners[1]);
        // A run 20 units high that covers 30 pixels gives 1.5, so size 16 is drawn at 24 pixels
        // and an outline of 2 becomes 3. A run without height falls back to 1.
        const float unit = localHeight > 0 ? screenHeight / localHeight : 1.0f;  // screen pixels per canvas unit
        item.pixelSize = localHeight > 0 ? run.size * unit : run.size;
        // A colour from the markup replaces the text's own but is still faded by its alpha: 0.5
        // under a base of 0.5 gives 0.25.
        item.color = run.hasColor ? Color(run.color.r, run.color.g, run.color.b, run.color.a * base.a) : base;
        // Mirroring reverses the order of the corners on screen, so a mirrored run counts as back
        // facing only when the corner test says it is not.
        item.backFacing = DrawList::IsBackFacing(item.corners) != mirrored;
        if (_outlineColor.a > 0.0f && _outlineWidth > 0.0f) {
            item.outlineColor = _outlineColor.WithAlpha(_outlineColor.a * base.a);
            item.outlineWidth = _outlineWidth * unit;
        }
        if (_shadowColor.a > 0.0f) {
            item.shadowColor = _shadowColor.WithAlpha(_shadowColor.a * base.a);
            const Vector2 from{box.x, box.y};
            // The difference of two mapped points turns and scales the offset with the rect and
            // leaves out its position.
            item.shadowOffset = map.Point(from + _shadowOffset) - map.Point(from);
        }
        context.list->Add(std::move(item), run.text, context.clip);
    }
}

}  // namespace Engine
