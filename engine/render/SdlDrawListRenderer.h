#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Texture;

// Draws a frame's draw list through an SDL_Renderer (a window's or a software one on a surface): quads with
// SDL_RenderGeometry, text rendered by SDL_ttf with the layout's own faces, clip rectangles as the renderer's clip.
// Uploaded textures and rendered text are cached; a text not drawn for a while, and the copy of a texture nobody
// holds any more, are let go.
class SdlDrawListRenderer {
public:
    // The renderer must outlive this object.
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears the output to the bar colour, fills the game area with `background` and draws the list into it.
    // Nothing is drawn outside the game area.
    void Draw(const DrawList& list, const Letterbox& box, Color background, Color bars = Color::Black());

    size_t CachedTextureCount() const { return _textures.size(); }
    size_t CachedTextCount() const { return _texts.size(); }

private:
    struct CachedTexture {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;  // null: the upload failed, and is not tried again
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    struct TextKey {
        std::string fontPath;
        int pixelSize;
        std::string text;
        auto operator<=>(const TextKey&) const = default;
    };

    void DrawQuad(const Engine::DrawQuad& quad, const Letterbox& box);
    void DrawText(const Engine::DrawText& text, const Letterbox& box);
    // Four corners in game pixels and their texture coordinates (origin bottom-left) as two triangles.
    void Geometry(SDL_Texture* texture, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                  Color color, const Letterbox& box);
    // A repeating texture whose coordinates leave 0..1 is drawn as one piece per repeat.
    bool DrawTiled(SDL_Texture* texture, const Engine::DrawQuad& quad, const Letterbox& box);
    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    // Sets the renderer's clip for an item; false when nothing of it can show.
    bool ApplyClip(int clip, const DrawList& list, const Letterbox& box);
    void Prune();

    SDL_Renderer* _renderer;
    std::unordered_map<uint64_t, CachedTexture> _textures;
    std::map<TextKey, CachedText> _texts;
    uint64_t _frame = 0;
    int _maxTextureWidth = 0;
    int _maxTextureHeight = 0;
};

}  // namespace Engine
