#pragma once

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// A label, with the rich-text markup of TextLayout when RichText is on (the default). Its preferred size is the
// text's: the widest line unwrapped, and the height wrapped at the current width.
class Text : public Graphic, public ILayoutElement {
public:
    Text();
    Text(const Text& other);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // The font, DejaVu Sans unless one is given.
    const std::shared_ptr<Font>& GetFont() const { return _settings.font; }
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return _settings.size; }
    void SetFontSize(float size);
    bool Bold() const { return _settings.bold; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool RichText() const { return _settings.richText; }
    void SetRichText(bool rich);

    // An outline drawn `width` canvas units around the glyphs, so a number reads over busy art; a clear colour or
    // a zero width draws none. Its alpha follows the text's own and its groups'.
    Color OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(Color color, float width = 2.0f);
    // A copy of the text under it, moved by `offset` canvas units (down is negative y).
    Color ShadowColor() const { return _shadowColor; }
    Vector2 ShadowOffset() const { return _shadowOffset; }
    void SetShadow(Color color, Vector2 offset = {2.0f, -2.0f});

    // The text laid out in the current rect (cached until the text, a setting or the rect size changes).
    const TextLayoutResult& Layout() const;
    // The links of the text, in order of appearance.
    const std::vector<RichTextLink>& Links() const { return Layout().links; }
    // The index of the link under a screen point seen through `camera` (null for an overlay canvas), or -1.
    int FindIntersectingLink(Vector2 screenPoint, const Camera* camera) const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // Measures `characters` in this text's face and size now, so that the first frame showing them opens no face
    // and loads no glyph (for a text made in numbers during a fight, from its template at the scene's load).
    void PrepareGlyphs(std::string_view characters) const;

    void EmitDrawItems(CanvasDrawContext& context) const override;

private:
    void Invalidate() {
        _layoutValid = false;
        // Its preferred size changed for whatever fits it or arranges it.
        if (const Transform* t = GetTransform(); t && t->UnderLayout()) Transform::TouchLayout();
    }

    std::string _text;
    TextSettings _settings;
    mutable TextLayoutResult _layout;
    mutable bool _layoutValid = false;
    mutable Rect _layoutRect{};
    Color _outlineColor = Color::Clear();
    float _outlineWidth = 0.0f;
    Color _shadowColor = Color::Clear();
    Vector2 _shadowOffset{};
};

}  // namespace Engine
