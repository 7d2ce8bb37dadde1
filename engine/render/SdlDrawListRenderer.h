#pragma once

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace Engine {

class Font;
class Texture;

// Draws a frame's draw list through an SDL_Renderer (a window's or a software one on a surface). Quads that follow
// one another with the same texture and blend mode go out as one SDL_RenderGeometry call, and so do quads of
// different clips where no clip cuts them; text is drawn from a glyph atlas per font and pixel size, so a new
// string costs no rasterising once its characters are known. All atlases and their outlines share one texture,
// and the first sprite page uploaded shares it too, so sprites of that page and text batch together;
// masks by a sprite's shape draw their content into a render target and keep it where the shape is opaque.
// Uploaded textures are cached and let go once nobody holds them; atlases not drawn for a while are freed.
class SdlDrawListRenderer {
public:
    struct FrameStats {
        int drawCalls = 0;  // SDL_RenderGeometry and copy calls
        int quads = 0;      // quads sent, glyphs and the copies of outlines included
        int culled = 0;     // turned-away items not drawn
        int masks = 0;
        // Why batches ended before the frame's end (a full batch, a mask or the end of the list not counted).
        int textureBreaks = 0;  // another texture: sprite pages, glyph atlases, plain colour
        int blendBreaks = 0;
        int clipBreaks = 0;
        // Output pixels covered by the quads sent, counted once per quad (rotated ones by their bounds where a
        // clip cuts them); over the game area's pixels, the frame's overdraw.
        double filledPixels = 0;
        // Items passed over because an opaque fill of the whole game area drawn later hides them.
        int hidden = 0;
    };

    // The renderer must outlive this object.
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears the output to the bar colour, fills the game area with `background` and draws the list into it.
    // Nothing is drawn outside the game area.
    void Draw(const DrawList& list, const Letterbox& box, Color background, Color bars = Color::Black());

    // Off: every quad is its own draw call, as a renderer without batching would do (the benchmarks compare).
    void SetBatching(bool on) { _batching = on; }
    // On: plain colours are drawn from white texels of the glyph page, so that they batch with sprites and text.
    // On by default for every renderer but SDL's software one.
    void SetPlainColourFromPage(bool on) { _plainFromPage = on; }
    const FrameStats& LastFrameStats() const { return _stats; }
    size_t CachedTextureCount() const { return _textures.size(); }
    size_t GlyphAtlasCount() const { return _atlases.size(); }
    // Glyphs rasterised since this renderer was made.
    uint64_t RasterisedGlyphs() const { return _rasterised; }

private:
    struct CachedTexture {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;     // null: the upload failed, and is not tried again
        SDL_Texture* silhouette = nullptr;  // white with the texture's alpha, for flashes; made on first use
        bool onGlyphPage = false;           // the page lies in the glyph page's texture, at its top-left
        bool opaque = false;                // every texel has full alpha: drawn without blending when not faded
        int width = 0;
        int height = 0;
    };
    struct Glyph {
        SDL_Rect rect{};  // in the atlas; empty for a glyph without ink
        int advance = 0;
        bool ok = false;
    };
    struct GlyphAtlas {
        std::weak_ptr<const Font> font;
        const Font* key = nullptr;
        bool bold = false;
        int pixelSize = 0;
        int outline = 0;  // pixels of outline around each glyph: an atlas of outlines
        int height = 0;   // the face's line height in pixels
        std::unordered_map<uint32_t, Glyph> glyphs;
        uint64_t lastUsed = 0;
    };
    // The texture every glyph atlas draws its glyphs on: the glyphs' square, and above it, once a sprite page has
    // been uploaded, room for that page.
    struct GlyphPage {
        SDL_Texture* texture = nullptr;
        // Powers of two, so that a glyph's texture coordinates are exact.
        int textureWidth = 0;
        int textureHeight = 0;
        int top = 0;          // the first row of the glyphs' square
        int side = 0;         // of the glyphs' square
        int spriteWidth = 0;  // room for a sprite page (0: none)
        int spriteHeight = 0;
        uint64_t spritePage = 0;  // the page held there now (0: none)
        int penX = 0;
        int penY = 0;
        int rowHeight = 0;
    };
    struct MaskLevel {
        SDL_Rect bounds{};  // in output pixels
        SDL_Texture* previousTarget = nullptr;
        SDL_Point previousOrigin{};
        const DrawQuad* shape = nullptr;
        bool skip = false;  // nothing of it can show: its items are passed over
    };
    struct TargetPair {
        SDL_Texture* target = nullptr;
        SDL_Texture* result = nullptr;
        int w = 0;
        int h = 0;
    };

    void DrawQuad(const Engine::DrawQuad& quad);
    void DrawText(const Engine::DrawText& text, std::string_view chars);
    void BeginMask(const DrawMaskBegin& mask, int clip, const DrawList& list);
    void EndMask();
    // Queues two triangles; flushes first when the texture or blend mode differ from the batch, or a clip that
    // differs would cut the quad or the batch. `page` maps the coordinates onto a sprite page held in the glyph
    // page's texture (null: they span the whole texture).
    void Push(SDL_Texture* texture, SDL_BlendMode blend, const std::array<Vector2, 4>& corners,
              const std::array<Vector2, 4>& uvs, Color color, const CachedTexture* page = nullptr);
    void Flush();
    // A repeating texture whose coordinates leave 0..1 is drawn as one piece per repeat.
    bool DrawTiled(SDL_Texture* texture, SDL_BlendMode blend, const Engine::DrawQuad& quad, Color color,
                   const CachedTexture* page);
    // Glyphs placed by the advances of `fill`, drawn from `pictures` (the fill atlas itself or its outlines).
    void DrawTextPass(GlyphAtlas& fill, GlyphAtlas& pictures, std::string_view chars,
                      const std::array<Vector2, 4>& corners, Vector2 offset, Color color, int totalAdvance);
    CachedTexture* TextureFor(const Texture* texture);
    SDL_Texture* UploadRgba(const std::vector<uint8_t>& rgba, int w, int h);
    // Puts a sprite page into the glyph page's texture; false when it does not fit there.
    bool HostOnGlyphPage(const Texture& texture, CachedTexture& cached);
    SDL_Texture* SilhouetteFor(const Texture& source, CachedTexture& cached);
    GlyphAtlas* AtlasFor(const Font* font, bool bold, int pixelSize, int outline = 0);
    const Glyph& GlyphFor(GlyphAtlas& atlas, uint32_t codepoint);
    // The index of the last item that fills the whole game area with an opaque plain colour, outside any mask
    // (-1: none). What comes before it cannot show.
    int LastCoveringItem(const DrawList& list) const;
    // The renderer's clip for an item; false when nothing of it can show.
    bool ClipFor(int clip, const DrawList& list, SDL_Rect& out) const;
    void SetClip(const SDL_Rect& rect);
    TargetPair* TargetsFor(size_t level, int w, int h);
    SDL_Texture* WhiteTexel();
    // White texels at the top-left of the glyphs' square; glyphs are placed after them.
    void ReserveWhiteBlock();
    // Made on first use; null when the renderer cannot make it.
    SDL_Texture* GlyphPageTexture();
    void Prune();

    SDL_Renderer* _renderer;
    bool _batching = true;
    bool _plainFromPage = false;
    bool _targets = false;
    Letterbox _box{};
    SDL_Point _origin{};  // output pixel at the current target's top-left
    SDL_Rect _area{};     // the visible region (game area, narrowed by masks) in output pixels

    // The batch being gathered.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchBlend = SDL_BLENDMODE_BLEND;
    SDL_Rect _clip{};      // the batch's
    SDL_Rect _itemClip{};  // the item's being drawn
    SDL_FRect _batchBounds{};

    std::unordered_map<uint64_t, CachedTexture> _textures;
    std::vector<std::unique_ptr<GlyphAtlas>> _atlases;
    GlyphPage _glyphPage;
    std::vector<MaskLevel> _masks;
    std::vector<TargetPair> _targetPool;
    SDL_Texture* _white = nullptr;
    std::vector<uint8_t> _contentPixels;
    std::vector<uint8_t> _shapePixels;
    FrameStats _stats;
    uint64_t _frame = 0;
    uint64_t _rasterised = 0;
    int _maxTextureWidth = 0;
    int _maxTextureHeight = 0;
};

}  // namespace Engine
