#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Font;
class Material;
class Texture;

// Everything a drawing backend needs for one frame, in drawing order (later items cover earlier ones).
// Positions are screen pixels with the origin at the bottom-left corner and y up, as everywhere in the engine;
// the backend flips y and adds its letterbox offset. Corners run bottom-left, top-left, top-right, bottom-right of
// the item's own rectangle, so rotation, scale and mirroring are already applied.

enum class BlendMode : uint8_t {
    Alpha,     // covers what lies below by the item's alpha
    Additive,  // adds its colour times its alpha (glows, sparks)
};

// A textured or plain-coloured quadrilateral (images, particles).
struct DrawQuad {
    std::array<Vector2, 4> corners{};
    // Texture coordinates (origin bottom-left) per corner. They may leave 0..1 where a material's offset scrolls a
    // texture that repeats.
    std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    // Null: a plain colour. Lives as long as the list keeps it (DrawList::Keep) or its owner keeps it.
    const Texture* texture = nullptr;
    Color color = Color::White();  // multiplies the texture; alpha includes canvas groups
    // The quad is turned away from the viewer (past 90 degrees about x or y); a mirroring scale does not count.
    // Backends draw nothing for it, so the back of a card is whatever is drawn behind its face.
    bool backFacing = false;
    BlendMode blend = BlendMode::Alpha;
    // The graphic's own material when it has one: its fade and flash (see Material) are applied when drawn.
    const Material* material = nullptr;
};

// One styled run of shaped text. The box spans the font's ascent above and descent below the baseline; a backend
// renders the text at `pixelSize` and maps it onto the box. The characters live in the list (DrawList::TextOf).
struct DrawText {
    uint32_t textOffset = 0;
    uint32_t textLength = 0;
    const Font* font = nullptr;  // kept as a quad's texture is
    bool bold = false;
    float pixelSize = 0.0f;
    Color color = Color::White();
    std::array<Vector2, 4> corners{};
    bool backFacing = false;
    // Copies drawn under the text: a shadow moved by `shadowOffset`, and an outline of eight copies
    // `outlineWidth` away (screen pixels). A zero alpha or width draws none.
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{};
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;
};

// The items between a MaskBegin and its MaskEnd show only where the mask's shape is opaque (the shape's own
// pixels are not drawn). Masks may nest.
struct DrawMaskBegin {
    DrawQuad shape;
};
struct DrawMaskEnd {};

struct DrawItem {
    std::variant<DrawQuad, DrawText, DrawMaskBegin, DrawMaskEnd> content;
    int clip = -1;  // index into DrawList::Clips(), or -1 when not clipped
};
// A crowd's frame rebuilds thousands of items: they hold no owners, so clearing them is free and adding one
// touches no reference count (what they draw with is kept once per run of items by the list).
static_assert(std::is_trivially_destructible_v<DrawItem>);

// Buffers keep their capacity across Clear, so a steady frame rebuilds its list without allocating.
class DrawList {
public:
    void Clear() {
        _items.clear();
        _clips.clear();
        _chars.clear();
        _kept.clear();
    }
    // Keeps what items of this list draw with (a texture, a font) alive until the next Clear. Items of one
    // picture come in runs, so only a change from the last few is stored.
    template <class T>
    void Keep(const std::shared_ptr<T>& owner) {
        if (!owner) return;
        const void* p = owner.get();
        const size_t n = _kept.size();
        for (size_t i = n > kKeptLooks ? n - kKeptLooks : 0; i < n; ++i)
            if (_kept[i].get() == p) return;
        _kept.emplace_back(owner);
    }
    // A clip rectangle for the items that follow; returns its index.
    int AddClip(Rect screenRect) {
        _clips.push_back(screenRect);
        return static_cast<int>(_clips.size()) - 1;
    }
    void Add(DrawQuad quad, int clip = -1) { Emplace<Engine::DrawQuad>(clip, std::move(quad)); }
    // The characters are copied into the list.
    void Add(DrawText text, std::string_view chars, int clip = -1) {
        text.textOffset = static_cast<uint32_t>(_chars.size());
        text.textLength = static_cast<uint32_t>(chars.size());
        _chars.append(chars);
        Emplace<Engine::DrawText>(clip, std::move(text));
    }
    void BeginMask(DrawQuad shape, int clip = -1) { Emplace<DrawMaskBegin>(clip, DrawMaskBegin{std::move(shape)}); }
    void EndMask() { Emplace<DrawMaskEnd>(-1, DrawMaskEnd{}); }

    const std::vector<DrawItem>& Items() const { return _items; }
    const std::vector<Rect>& Clips() const { return _clips; }
    std::string_view TextOf(const DrawText& text) const {
        if (text.textOffset > _chars.size()) return {};
        return std::string_view(_chars).substr(text.textOffset, text.textLength);
    }
    size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }

    // True when the corners, in this order, wind clockwise on screen (the item is seen from behind or mirrored).
    static bool IsBackFacing(const std::array<Vector2, 4>& corners);

private:
    // Built in place: moving a whole item through the variant costs more and confuses the compiler's checks.
    template <class T>
    void Emplace(int clip, T&& value) {
        DrawItem& item = _items.emplace_back();
        item.content.template emplace<std::decay_t<T>>(std::forward<T>(value));
        item.clip = clip;
    }

    static constexpr size_t kKeptLooks = 4;

    std::vector<DrawItem> _items;
    std::vector<Rect> _clips;
    std::string _chars;
    std::vector<std::shared_ptr<const void>> _kept;
};

}  // namespace Engine
