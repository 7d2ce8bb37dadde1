#pragma once

#include <array>
#include <memory>
#include <string>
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

// A textured or plain-coloured quadrilateral (images, particles).
struct DrawQuad {
    std::array<Vector2, 4> corners{};
    // Texture coordinates (origin bottom-left) per corner. They may leave 0..1 where a material's offset scrolls a
    // texture that repeats.
    std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    std::shared_ptr<const Texture> texture;  // null: a plain colour
    Color color = Color::White();            // multiplies the texture; alpha includes canvas groups
    // The quad is seen from behind (turned past 90 degrees about x or y, or mirrored by a negative scale).
    bool backFacing = false;
    const Material* material = nullptr;  // the graphic's material when it has its own, for special effects
};

// One styled run of shaped text. The box spans the font's ascent above and descent below the baseline; a backend
// renders the text at `pixelSize` and maps it onto the box.
struct DrawText {
    std::string text;
    std::shared_ptr<const Font> font;
    bool bold = false;
    float pixelSize = 0.0f;
    Color color = Color::White();
    std::array<Vector2, 4> corners{};
    bool backFacing = false;
};

struct DrawItem {
    std::variant<DrawQuad, DrawText> content;
    int clip = -1;  // index into DrawList::Clips(), or -1 when not clipped
};

class DrawList {
public:
    void Clear() {
        _items.clear();
        _clips.clear();
    }
    // A clip rectangle for the items that follow; returns its index.
    int AddClip(Rect screenRect) {
        _clips.push_back(screenRect);
        return static_cast<int>(_clips.size()) - 1;
    }
    void Add(DrawQuad quad, int clip = -1) { _items.push_back({std::move(quad), clip}); }
    void Add(DrawText text, int clip = -1) { _items.push_back({std::move(text), clip}); }

    const std::vector<DrawItem>& Items() const { return _items; }
    const std::vector<Rect>& Clips() const { return _clips; }
    size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }

    // True when the corners, in this order, wind clockwise on screen (the item is seen from behind).
    static bool IsBackFacing(const std::array<Vector2, 4>& corners);

private:
    std::vector<DrawItem> _items;
    std::vector<Rect> _clips;
};

}  // namespace Engine
