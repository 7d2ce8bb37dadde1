#include "engine/render/SdlDrawListRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// An atlas not drawn for this many frames is freed, and a texture copy nobody holds; checked every kPruneEvery.
constexpr uint64_t kAtlasKeepFrames = 600;
constexpr uint64_t kPruneEvery = 60;
constexpr size_t kMaxAtlases = 24;
// Beyond this many repeats per axis a repeating texture is drawn stretched instead.
constexpr int kMaxTiles = 64;
// A batch is sent once it holds this many quads.
constexpr size_t kMaxBatchQuads = 4096;
// The side of the white texels at the glyph square's corner that plain colours are drawn from.
constexpr int kWhiteBlock = 4;

Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

float ClampToUnit(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

int Round(float v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0e8f, 1.0e8f);
    return static_cast<int>(std::lround(v));
}

bool Finite(const std::array<Vector2, 4>& p) {
    for (const Vector2& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > 1.0e7f || std::fabs(v.y) > 1.0e7f)
            return false;
    return true;
}

// Atlases exist at whole sizes up to 20 pixels and in steps of about an eighth above, so text that grows or
// shrinks reuses a few of them, scaled onto its box.
int AtlasPixelSize(float size) {
    const double rounded = std::nearbyint(size);
    if (!(rounded >= 1.0)) return 1;
    if (rounded <= 20.0) return static_cast<int>(rounded);
    const double step = std::log(1.125);
    const double stepped =
        std::exp(std::nearbyint(std::log(std::min(static_cast<double>(size), 1024.0)) / step) * step);
    return static_cast<int>(std::nearbyint(stepped));
}

Vector2 Bilinear(const std::array<Vector2, 4>& c, float s, float t) {
    // Corners run bottom-left, top-left, top-right, bottom-right: s goes left to right, t bottom to top.
    const Vector2 bottom = c[0] + (c[3] - c[0]) * s;
    const Vector2 top = c[1] + (c[2] - c[1]) * s;
    return bottom + (top - bottom) * t;
}

// Parameters (0..1) where a coordinate running from a to b crosses whole numbers, with both ends, in order.
int Breaks(float a, float b, std::array<float, kMaxTiles + 3>& out) {
    int n = 0;
    out[static_cast<size_t>(n++)] = 0.0f;
    if (a != b) {
        const float lo = std::min(a, b);
        const float hi = std::max(a, b);
        for (float k = std::floor(lo) + 1.0f; k < hi && n < kMaxTiles + 2; k += 1.0f)
            out[static_cast<size_t>(n++)] = (k - a) / (b - a);
        if (b < a) std::reverse(out.begin() + 1, out.begin() + n);
    }
    out[static_cast<size_t>(n++)] = 1.0f;
    return n;
}

// Decodes one UTF-8 sequence at `i`, moving past it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

SDL_BlendMode SdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// Whether every pixel a shape within `bounds` can touch lies inside `clip`, so that clipping changes nothing.
bool Inside(const SDL_FRect& bounds, const SDL_Rect& clip) {
    return std::floor(bounds.x) >= static_cast<float>(clip.x) && std::floor(bounds.y) >= static_cast<float>(clip.y) &&
           std::ceil(bounds.x + bounds.w) <= static_cast<float>(clip.x + clip.w) &&
           std::ceil(bounds.y + bounds.h) <= static_cast<float>(clip.y + clip.h);
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n && p < (1 << 24)) p <<= 1;
    return p;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) {
        _maxTextureWidth = info.max_texture_width;
        _maxTextureHeight = info.max_texture_height;
        _targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        // SDL's software renderer fills a plain colour faster than it copies a texture, and by other rounding.
        _plainFromPage = info.name && std::strcmp(info.name, "software") != 0;
    }
    _vertices.reserve(1024);
    _indices.reserve(1536);
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [id, cached] : _textures) {
        if (cached.texture && !cached.onGlyphPage) SDL_DestroyTexture(cached.texture);
        if (cached.silhouette) SDL_DestroyTexture(cached.silhouette);
    }
    if (_glyphPage.texture) SDL_DestroyTexture(_glyphPage.texture);
    if (_white) SDL_DestroyTexture(_white);
    for (TargetPair& t : _targetPool) {
        if (t.target) SDL_DestroyTexture(t.target);
        if (t.result) SDL_DestroyTexture(t.result);
    }
}

void SdlDrawListRenderer::Draw(const DrawList& list, const Letterbox& box, Color background, Color bars) {
    if (!_renderer) return;
    ++_frame;
    _stats = {};
    _box = box;
    _origin = {0, 0};
    _area = {box.x, box.y, box.width, box.height};
    _vertices.clear();
    _indices.clear();
    _masks.clear();
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // A backdrop quad over the whole area is the area's fill: what lies under it is never drawn.
    const int covering = LastCoveringItem(list);
    if (covering >= 0) {
        background = std::get<Engine::DrawQuad>(list.Items()[static_cast<size_t>(covering)].content).color;
        _stats.hidden = covering + 1;
    }
    const bool bare = box.x == 0 && box.y == 0 && box.width >= box.outputWidth && box.height >= box.outputHeight;
    const SDL_Color b = ToSdl(bare ? background : bars);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, b.r, b.g, b.b, 255);
    SDL_RenderClear(_renderer);
    if (!bare) {  // bars around the game area
        const SDL_Color bg = ToSdl(background);
        SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(_renderer, &_area);
    }

    const auto& items = list.Items();
    for (size_t i = static_cast<size_t>(covering + 1); i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (const auto* end = std::get_if<DrawMaskEnd>(&item.content)) {
            (void)end;
            EndMask();
            continue;
        }
        if (!_masks.empty() && _masks.back().skip) {
            if (std::holds_alternative<DrawMaskBegin>(item.content))
                _masks.push_back({{}, nullptr, _origin, nullptr, true});
            continue;
        }
        if (const auto* mask = std::get_if<DrawMaskBegin>(&item.content)) {
            BeginMask(*mask, item.clip, list);
            continue;
        }
        SDL_Rect clip;
        if (!ClipFor(item.clip, list, clip)) continue;
        _itemClip = clip;
        if (const auto* quad = std::get_if<Engine::DrawQuad>(&item.content))
            DrawQuad(*quad);
        else if (const auto* text = std::get_if<Engine::DrawText>(&item.content))
            DrawText(*text, list.TextOf(*text));
    }
    while (!_masks.empty()) EndMask();  // a list cut short still leaves the output as its own target
    Flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_frame % kPruneEvery == 0) Prune();
}

int SdlDrawListRenderer::LastCoveringItem(const DrawList& list) const {
    const auto& items = list.Items();
    int depth = 0;
    int last = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (std::holds_alternative<DrawMaskBegin>(item.content)) {
            ++depth;
            continue;
        }
        if (std::holds_alternative<DrawMaskEnd>(item.content)) {
            depth = std::max(0, depth - 1);
            continue;
        }
        const auto* quad = std::get_if<Engine::DrawQuad>(&item.content);
        if (depth > 0 || !quad || quad->texture || quad->material || quad->backFacing ||
            quad->blend != BlendMode::Alpha || Channel(quad->color.a) != 255 || !Finite(quad->corners))
            continue;
        SDL_Rect clip;
        if (!ClipFor(item.clip, list, clip) || !SDL_RectEquals(&clip, &_area)) continue;
        // An upright rectangle reaching every edge of the area.
        const Vector2 a = _box.GameToOutput(quad->corners[0]);
        const Vector2 b = _box.GameToOutput(quad->corners[1]);
        const Vector2 c = _box.GameToOutput(quad->corners[2]);
        const Vector2 d = _box.GameToOutput(quad->corners[3]);
        const bool upright = (a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y) ||
                             (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x);
        const float x0 = std::min(a.x, c.x);
        const float x1 = std::max(a.x, c.x);
        const float y0 = std::min(a.y, c.y);
        const float y1 = std::max(a.y, c.y);
        if (upright && x0 <= static_cast<float>(_area.x) && y0 <= static_cast<float>(_area.y) &&
            x1 >= static_cast<float>(_area.x + _area.w) && y1 >= static_cast<float>(_area.y + _area.h))
            last = static_cast<int>(i);
    }
    return last;
}

bool SdlDrawListRenderer::ClipFor(int clip, const DrawList& list, SDL_Rect& out) const {
    SDL_Rect r = _area;
    if (clip >= 0 && clip < static_cast<int>(list.Clips().size())) {
        const Rect c = list.Clips()[static_cast<size_t>(clip)];
        // Game y runs up, the output's down: the rect's top edge is its YMax.
        const Vector2 topLeft = _box.GameToOutput({c.x, c.YMax()});
        const Vector2 bottomRight = _box.GameToOutput({c.XMax(), c.y});
        const int x0 = Round(topLeft.x);
        const int y0 = Round(topLeft.y);
        const SDL_Rect cr{x0, y0, Round(bottomRight.x) - x0, Round(bottomRight.y) - y0};
        if (cr.w <= 0 || cr.h <= 0 || !Intersect(r, cr, r)) return false;
    }
    if (r.w <= 0 || r.h <= 0) return false;
    out = {r.x - _origin.x, r.y - _origin.y, r.w, r.h};
    return true;
}

void SdlDrawListRenderer::Push(SDL_Texture* texture, SDL_BlendMode blend, const std::array<Vector2, 4>& corners,
                               const std::array<Vector2, 4>& uvs, Color color, const CachedTexture* page) {
    // SDL's software renderer blends plain geometry by alpha whatever the mode: add through a white texel instead.
    if (!texture && blend == SDL_BLENDMODE_ADD) texture = WhiteTexel();
    std::array<Vector2, 4> points;
    size_t first = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 p = _box.GameToOutput(corners[i]);
        points[i] = {p.x - static_cast<float>(_origin.x), p.y - static_cast<float>(_origin.y)};
        if (points[i].x + points[i].y < points[first].x + points[first].y) first = i;
    }
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const SDL_FRect bounds{x0, y0, x1 - x0, y1 - y0};
    if (Inside(bounds, _itemClip)) {
        float twice = 0.0f;
        for (size_t i = 0; i < 4; ++i) {
            const Vector2& p = points[i];
            const Vector2& q = points[(i + 1) % 4];
            twice += p.x * q.y - q.x * p.y;
        }
        _stats.filledPixels += std::fabs(twice) * 0.5;
    } else {
        const float w =
            std::min(x1, static_cast<float>(_itemClip.x + _itemClip.w)) - std::max(x0, static_cast<float>(_itemClip.x));
        const float h =
            std::min(y1, static_cast<float>(_itemClip.y + _itemClip.h)) - std::max(y0, static_cast<float>(_itemClip.y));
        if (w > 0.0f && h > 0.0f) _stats.filledPixels += static_cast<double>(w) * h;
    }
    if (texture != _batchTexture || blend != _batchBlend || _vertices.size() >= kMaxBatchQuads * 4) {
        if (!_vertices.empty()) {
            if (texture != _batchTexture)
                ++_stats.textureBreaks;
            else if (blend != _batchBlend)
                ++_stats.blendBreaks;
        }
        Flush();
        _batchTexture = texture;
        _batchBlend = blend;
    } else if (!_vertices.empty() && !SDL_RectEquals(&_itemClip, &_clip)) {
        // Another clip matters only where it cuts: what lies inside both is drawn alike under either.
        if (Inside(bounds, _clip) && Inside(bounds, _itemClip)) {
            // the quad joins under the batch's clip
        } else if (Inside(_batchBounds, _clip) && Inside(_batchBounds, _itemClip)) {
            _clip = _itemClip;
        } else {
            ++_stats.clipBreaks;
            Flush();
        }
    }
    if (_vertices.empty()) {
        _clip = _itemClip;
        _batchBounds = bounds;
    } else {
        _batchBounds = Union(_batchBounds, bounds);
    }
    const SDL_Color c = ToSdl(color);
    // SDL's software renderer draws an upright quad as a plain copy, and picks the wrong texels unless the shared
    // diagonal runs from the top-left corner on screen: start there.
    const int base = static_cast<int>(_vertices.size());
    for (size_t k = 0; k < 4; ++k) {
        const size_t i = (first + k) % 4;
        SDL_Vertex v;
        v.position = {points[i].x, points[i].y};
        v.color = c;
        // Textures keep their top row first; texture coordinates start at the bottom.
        v.tex_coord = {ClampToUnit(uvs[i].x), ClampToUnit(1.0f - uvs[i].y)};
        if (page) {
            // In whole texels first, then over powers of two: the texel a coordinate names stays the same.
            v.tex_coord.x =
                v.tex_coord.x * static_cast<float>(page->width) / static_cast<float>(_glyphPage.textureWidth);
            v.tex_coord.y =
                v.tex_coord.y * static_cast<float>(page->height) / static_cast<float>(_glyphPage.textureHeight);
        }
        _vertices.push_back(v);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
    ++_stats.quads;
    if (!_batching) Flush();
}

void SdlDrawListRenderer::Flush() {
    if (_vertices.empty()) return;
    SDL_RenderSetClipRect(_renderer, &_clip);
    if (_batchTexture)
        SDL_SetTextureBlendMode(_batchTexture, _batchBlend);
    else
        SDL_SetRenderDrawBlendMode(_renderer, _batchBlend);
    SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_stats.drawCalls;
    _vertices.clear();
    _indices.clear();
}

bool SdlDrawListRenderer::DrawTiled(SDL_Texture* texture, SDL_BlendMode blend, const Engine::DrawQuad& quad,
                                    Color color, const CachedTexture* page) {
    const auto& uv = quad.uvs;
    // Only the axis-aligned mapping images use: u along bottom-left -> bottom-right, v along bottom-left -> top-left.
    if (uv[0].x != uv[1].x || uv[2].x != uv[3].x || uv[0].y != uv[3].y || uv[1].y != uv[2].y) return false;
    const float u0 = uv[0].x;
    const float u1 = uv[3].x;
    const float v0 = uv[0].y;
    const float v1 = uv[1].y;
    for (float f : {u0, u1, v0, v1})
        if (!std::isfinite(f) || std::fabs(f) > 1.0e6f) return false;
    if (std::fabs(u1 - u0) > kMaxTiles || std::fabs(v1 - v0) > kMaxTiles) return false;
    std::array<float, kMaxTiles + 3> ss;
    std::array<float, kMaxTiles + 3> ts;
    const int ns = Breaks(u0, u1, ss);
    const int nt = Breaks(v0, v1, ts);
    for (int i = 0; i + 1 < ns; ++i) {
        const float sa = ss[static_cast<size_t>(i)];
        const float sb = ss[static_cast<size_t>(i + 1)];
        if (sb <= sa) continue;
        const float ua = u0 + (u1 - u0) * sa;
        const float ub = u0 + (u1 - u0) * sb;
        const float uk = std::floor((ua + ub) * 0.5f);
        for (int j = 0; j + 1 < nt; ++j) {
            const float ta = ts[static_cast<size_t>(j)];
            const float tb = ts[static_cast<size_t>(j + 1)];
            if (tb <= ta) continue;
            const float va = v0 + (v1 - v0) * ta;
            const float vb = v0 + (v1 - v0) * tb;
            const float vk = std::floor((va + vb) * 0.5f);
            const std::array<Vector2, 4> corners{Bilinear(quad.corners, sa, ta), Bilinear(quad.corners, sa, tb),
                                                 Bilinear(quad.corners, sb, tb), Bilinear(quad.corners, sb, ta)};
            const std::array<Vector2, 4> uvs{Vector2{ua - uk, va - vk}, Vector2{ua - uk, vb - vk},
                                             Vector2{ub - uk, vb - vk}, Vector2{ub - uk, va - vk}};
            Push(texture, blend, corners, uvs, color, page);
        }
    }
    return true;
}

void SdlDrawListRenderer::DrawQuad(const Engine::DrawQuad& quad) {
    if (quad.backFacing) {
        ++_stats.culled;
        return;
    }
    Color color = quad.color;
    Color flash = Color::Clear();
    if (quad.material) {
        color.a *= quad.material->FadeAlpha();
        flash = quad.material->Flash();
        flash.a *= color.a;
    }
    if (!Finite(quad.corners) || Channel(color.a) == 0) return;  // what rounds to no alpha changes no pixel
    SDL_BlendMode blend = SdlBlend(quad.blend);
    CachedTexture* cached = nullptr;
    SDL_Texture* texture = nullptr;
    if (quad.texture) {
        cached = TextureFor(quad.texture);
        texture = cached ? cached->texture : nullptr;
        if (!texture) return;
    } else if (_plainFromPage && blend == SDL_BLENDMODE_BLEND && GlyphPageTexture()) {
        // A plain colour joins the batch of sprites and text around it.
        const float u = static_cast<float>(kWhiteBlock) * 0.5f / static_cast<float>(_glyphPage.textureWidth);
        const float v = 1.0f - (static_cast<float>(_glyphPage.top) + static_cast<float>(kWhiteBlock) * 0.5f) /
                                   static_cast<float>(_glyphPage.textureHeight);
        const std::array<Vector2, 4> uvs{Vector2{u, v}, Vector2{u, v}, Vector2{u, v}, Vector2{u, v}};
        Push(_glyphPage.texture, blend, quad.corners, uvs, color);
        if (flash.a > 0.0f) Push(nullptr, SDL_BLENDMODE_ADD, quad.corners, quad.uvs, flash);
        return;
    }
    // What covers all it touches is copied, not blended: the same pixels for less work per pixel.
    if (blend == SDL_BLENDMODE_BLEND && Channel(color.a) == 255 && (!cached || cached->opaque))
        blend = SDL_BLENDMODE_NONE;
    bool outside = false;
    for (const Vector2& uv : quad.uvs) outside = outside || uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f;
    const bool tiled = outside && quad.texture && quad.texture->Wrap() == TextureWrap::Repeat;
    auto pass = [&](SDL_Texture* t, SDL_BlendMode mode, Color c, const CachedTexture* page) {
        if (!(tiled && DrawTiled(t, mode, quad, c, page))) Push(t, mode, quad.corners, quad.uvs, c, page);
    };
    pass(texture, blend, color, cached && cached->onGlyphPage ? cached : nullptr);
    if (flash.a > 0.0f) {
        // The flash colour added over the graphic's shape (a texture of the page's own size).
        SDL_Texture* shape = cached ? SilhouetteFor(*quad.texture, *cached) : nullptr;
        if (!cached || shape) pass(shape, SDL_BLENDMODE_ADD, flash, nullptr);
    }
}

SdlDrawListRenderer::GlyphAtlas* SdlDrawListRenderer::AtlasFor(const Font* font, bool bold, int pixelSize,
                                                               int outline) {
    for (auto& a : _atlases)
        if (a->key == font && a->bold == bold && a->pixelSize == pixelSize && a->outline == outline &&
            !a->font.expired()) {
            a->lastUsed = _frame;
            return a.get();
        }
    TTF_Font* face = font->FaceFor(static_cast<float>(pixelSize), bold);
    if (!face) return nullptr;  // the font said why when it failed to open
    if (_atlases.size() >= kMaxAtlases) {
        Flush();  // the batch may use the atlas let go
        auto oldest = std::min_element(_atlases.begin(), _atlases.end(),
                                       [](const auto& x, const auto& y) { return x->lastUsed < y->lastUsed; });
        _atlases.erase(oldest);
    }
    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->font = font->weak_from_this();
    atlas->key = font;
    atlas->bold = bold;
    atlas->pixelSize = pixelSize;
    atlas->outline = outline;
    atlas->height = TTF_FontHeight(face);
    atlas->lastUsed = _frame;
    _atlases.push_back(std::move(atlas));
    return _atlases.back().get();
}

const SdlDrawListRenderer::Glyph& SdlDrawListRenderer::GlyphFor(GlyphAtlas& atlas, uint32_t codepoint) {
    auto it = atlas.glyphs.find(codepoint);
    if (it != atlas.glyphs.end()) return it->second;
    Glyph glyph;
    auto font = atlas.font.lock();
    TTF_Font* face = font ? font->FaceFor(static_cast<float>(atlas.pixelSize), atlas.bold) : nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (face && GlyphPageTexture() && TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        glyph.advance = advance;
        glyph.ok = true;
        // The face is shared: its outline is set only while this glyph is drawn.
        if (atlas.outline > 0) TTF_SetFontOutline(face, atlas.outline);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
        if (atlas.outline > 0) TTF_SetFontOutline(face, 0);
        if (s) {
            ++_rasterised;
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb && argb->w > 0 && argb->h > 0 && argb->w + 2 <= _glyphPage.side &&
                argb->h + 2 <= _glyphPage.side) {
                GlyphPage& page = _glyphPage;
                if (page.penX + argb->w + 1 > page.side) {
                    page.penX = 0;
                    page.penY += page.rowHeight + 1;
                    page.rowHeight = 0;
                }
                if (page.penY + argb->h + 1 > page.side) {
                    // Full: start again. Queued glyphs go out first, as their places are about to be reused.
                    Flush();
                    for (auto& a : _atlases) a->glyphs.clear();
                    page.penX = page.penY = page.rowHeight = 0;
                    ReserveWhiteBlock();
                }
                glyph.rect = {page.penX, page.top + page.penY, argb->w, argb->h};
                SDL_LockSurface(argb);
                SDL_UpdateTexture(page.texture, &glyph.rect, argb->pixels, argb->pitch);
                SDL_UnlockSurface(argb);
                page.penX += argb->w + 1;
                page.rowHeight = std::max(page.rowHeight, argb->h);
            }
            if (argb && argb != s) SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
        }
    }
    return atlas.glyphs.emplace(codepoint, glyph).first->second;
}

void SdlDrawListRenderer::DrawTextPass(GlyphAtlas& fill, GlyphAtlas& pictures, std::string_view chars,
                                       const std::array<Vector2, 4>& corners, Vector2 offset, Color color,
                                       int totalAdvance) {
    const std::array<Vector2, 4> box{corners[0] + offset, corners[1] + offset, corners[2] + offset,
                                     corners[3] + offset};
    const float h = static_cast<float>(std::max(1, fill.height));
    // Glyphs keep their shape: one atlas pixel spans the same screen distance along the line as across it, so
    // text at its atlas's size is copied pixel for pixel. Their places spread over the box the layout measured
    // (whole-pixel advances add up a little differently).
    const float boxWidth = Vector2::Distance(corners[0], corners[3]);
    const float boxHeight = Vector2::Distance(corners[0], corners[1]);
    if (!(boxWidth > 0.0f) || !(boxHeight > 0.0f) || totalAdvance <= 0) return;
    const float w = boxWidth * h / boxHeight;  // the box's width in atlas pixels
    const float spread = w / static_cast<float>(totalAdvance);
    const float textureWidth = static_cast<float>(_glyphPage.textureWidth);
    const float textureHeight = static_cast<float>(_glyphPage.textureHeight);
    // An outline's picture reaches `o` pixels beyond its glyph's on every side.
    const float o = static_cast<float>(pictures.outline);
    int pen = 0;
    for (size_t i = 0; i < chars.size();) {
        const uint32_t cp = NextCodepoint(chars, i);
        const Glyph g = GlyphFor(fill, cp);
        if (!g.ok) continue;
        const Glyph p = &pictures == &fill ? g : GlyphFor(pictures, cp);
        if (p.rect.w > 0 && p.rect.h > 0) {
            // The glyph's picture spans the line's height from its pen position.
            const float s0 = (std::round(static_cast<float>(pen) * spread) - o) / w;
            const float s1 = s0 + static_cast<float>(p.rect.w) / w;
            const float t1 = 1.0f + o / h;
            const float t0 = t1 - static_cast<float>(p.rect.h) / h;
            const std::array<Vector2, 4> quad{Bilinear(box, s0, t0), Bilinear(box, s0, t1), Bilinear(box, s1, t1),
                                              Bilinear(box, s1, t0)};
            const float u0 = static_cast<float>(p.rect.x) / textureWidth;
            const float u1 = static_cast<float>(p.rect.x + p.rect.w) / textureWidth;
            // Atlas rows run top first; texture coordinates start at the bottom.
            const float vTop = 1.0f - static_cast<float>(p.rect.y) / textureHeight;
            const float vBottom = 1.0f - static_cast<float>(p.rect.y + p.rect.h) / textureHeight;
            const std::array<Vector2, 4> uvs{Vector2{u0, vBottom}, Vector2{u0, vTop}, Vector2{u1, vTop},
                                             Vector2{u1, vBottom}};
            Push(_glyphPage.texture, SDL_BLENDMODE_BLEND, quad, uvs, color);
        }
        pen += g.advance;
    }
}

void SdlDrawListRenderer::DrawText(const Engine::DrawText& text, std::string_view chars) {
    if (text.backFacing) {
        ++_stats.culled;
        return;
    }
    if (!text.font || chars.empty() || !Finite(text.corners) || !(text.color.a > 0.0f)) return;
    const int px = AtlasPixelSize(text.pixelSize);
    GlyphAtlas* atlas = AtlasFor(text.font, text.bold, px);
    if (!atlas || !GlyphPageTexture()) return;
    int total = 0;
    for (size_t i = 0; i < chars.size();) {
        const Glyph& g = GlyphFor(*atlas, NextCodepoint(chars, i));
        if (g.ok) total += g.advance;
    }
    if (total <= 0) return;
    if (text.shadowColor.a > 0.0f)
        DrawTextPass(*atlas, *atlas, chars, text.corners, text.shadowOffset, text.shadowColor, total);
    if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f && std::isfinite(text.outlineWidth)) {
        // Outlines are rasterised once per glyph, in whole pixels of the atlas's size.
        const float scale = text.pixelSize > 0.0f ? static_cast<float>(px) / text.pixelSize : 1.0f;
        const int width = std::clamp(static_cast<int>(std::lround(text.outlineWidth * scale)), 1, 32);
        GlyphAtlas* outlines = AtlasFor(text.font, text.bold, px, width);
        atlas = AtlasFor(text.font, text.bold, px);  // may have moved while the outline atlas was made
        if (outlines && atlas) DrawTextPass(*atlas, *outlines, chars, text.corners, {}, text.outlineColor, total);
    }
    if (atlas) DrawTextPass(*atlas, *atlas, chars, text.corners, {}, text.color, total);
}

SDL_Texture* SdlDrawListRenderer::GlyphPageTexture() {
    if (_glyphPage.texture) return _glyphPage.texture;
    int side = 2048;
    if (_maxTextureWidth > 0) side = std::min(side, _maxTextureWidth);
    if (_maxTextureHeight > 0) side = std::min(side, _maxTextureHeight);
    _glyphPage.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!_glyphPage.texture) {
        Log::Error(std::string("Renderer: no glyph atlas: ") + SDL_GetError());
        return nullptr;
    }
    _glyphPage.side = side;
    _glyphPage.textureWidth = side;
    _glyphPage.textureHeight = side;
    _glyphPage.top = 0;
    ReserveWhiteBlock();
    SDL_SetTextureBlendMode(_glyphPage.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_glyphPage.texture, SDL_ScaleModeLinear);
    return _glyphPage.texture;
}

void SdlDrawListRenderer::ReserveWhiteBlock() {
    GlyphPage& page = _glyphPage;
    if (!page.texture) return;
    std::array<uint32_t, kWhiteBlock * kWhiteBlock> white;
    white.fill(0xFFFFFFFFu);
    const SDL_Rect rect{0, page.top, kWhiteBlock, kWhiteBlock};
    SDL_UpdateTexture(page.texture, &rect, white.data(), kWhiteBlock * 4);
    // Glyphs go on beside it, a texel apart, as they lie apart from each other.
    page.penX = std::max(page.penX, kWhiteBlock + 1);
    page.rowHeight = std::max(page.rowHeight, kWhiteBlock);
}

SDL_Texture* SdlDrawListRenderer::WhiteTexel() {
    if (!_white) {
        const uint32_t white = 0xFFFFFFFFu;
        _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (_white) SDL_UpdateTexture(_white, nullptr, &white, 4);
    }
    return _white;
}

SdlDrawListRenderer::TargetPair* SdlDrawListRenderer::TargetsFor(size_t level, int w, int h) {
    if (_targetPool.size() <= level) _targetPool.resize(level + 1);
    TargetPair& t = _targetPool[level];
    if (t.target && t.w >= w && t.h >= h) return &t;
    if (t.target) SDL_DestroyTexture(t.target);
    if (t.result) SDL_DestroyTexture(t.result);
    // Grown to the largest asked for, so a steady frame creates none.
    t.w = std::max(t.w, w);
    t.h = std::max(t.h, h);
    t.target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.w, t.h);
    t.result = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.w, t.h);
    if (!t.target || !t.result) {
        Log::Error(std::string("Renderer: no render target for a mask: ") + SDL_GetError());
        if (t.target) SDL_DestroyTexture(t.target);
        if (t.result) SDL_DestroyTexture(t.result);
        t = {};
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t.result, SDL_BLENDMODE_BLEND);
    return &t;
}

void SdlDrawListRenderer::BeginMask(const DrawMaskBegin& mask, int clip, const DrawList& list) {
    Flush();
    ++_stats.masks;
    MaskLevel level;
    level.previousTarget = SDL_GetRenderTarget(_renderer);
    level.previousOrigin = _origin;
    level.shape = &mask.shape;
    SDL_Rect visible;
    const bool any = ClipFor(clip, list, visible) && !mask.shape.backFacing && Finite(mask.shape.corners);
    if (!any) {
        level.skip = true;
        _masks.push_back(level);
        return;
    }
    // The shape's bounds on the output, within what is visible now.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector2& c : mask.shape.corners) {
        const Vector2 p = _box.GameToOutput(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const int ix = static_cast<int>(std::floor(x0));
    const int iy = static_cast<int>(std::floor(y0));
    const SDL_Rect shapeBounds{ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
    const SDL_Rect visibleOutput{visible.x + _origin.x, visible.y + _origin.y, visible.w, visible.h};
    if (!Intersect(shapeBounds, visibleOutput, level.bounds)) {
        level.skip = true;
        _masks.push_back(level);
        return;
    }
    TargetPair* targets = _targets ? TargetsFor(_masks.size(), level.bounds.w, level.bounds.h) : nullptr;
    if (!targets) {
        // Without render targets the mask clips to its bounds, the cheap rectangular case.
        level.shape = nullptr;
        level.previousOrigin = _origin;
        _masks.push_back(level);
        _area = level.bounds;
        return;
    }
    SDL_SetRenderTarget(_renderer, targets->target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    _origin = {level.bounds.x, level.bounds.y};
    _area = level.bounds;
    _masks.push_back(level);
}

void SdlDrawListRenderer::EndMask() {
    if (_masks.empty()) return;  // an end without a beginning draws nothing
    Flush();
    const MaskLevel level = _masks.back();
    _masks.pop_back();
    _area = _masks.empty() ? SDL_Rect{_box.x, _box.y, _box.width, _box.height} : _masks.back().bounds;
    if (!_masks.empty() && _masks.back().skip) _area = {0, 0, 0, 0};
    if (level.skip || !level.shape) return;

    const int w = level.bounds.w;
    const int h = level.bounds.h;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (_contentPixels.size() < bytes) _contentPixels.resize(bytes);
    if (_shapePixels.size() < bytes) _shapePixels.resize(bytes);
    const SDL_Rect local{0, 0, w, h};
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderReadPixels(_renderer, &local, SDL_PIXELFORMAT_ARGB8888, _contentPixels.data(), w * 4);

    // The shape's coverage: the mask graphic drawn alone, opaque white, into the cleared target.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    Engine::DrawQuad shape = *level.shape;
    shape.color = Color::White();
    shape.material = nullptr;
    shape.blend = BlendMode::Alpha;
    const int quads = _stats.quads;
    const TargetPair& drawn = _targetPool[_masks.size()];
    _itemClip = {0, 0, drawn.w, drawn.h};
    DrawQuad(shape);
    Flush();
    _stats.quads = quads;
    SDL_RenderReadPixels(_renderer, &local, SDL_PIXELFORMAT_ARGB8888, _shapePixels.data(), w * 4);

    // Blending into a clear target leaves colours multiplied by their alpha: undo that while applying the shape.
    for (size_t i = 0; i < bytes; i += 4) {
        uint32_t content;
        uint32_t cover;
        std::memcpy(&content, &_contentPixels[i], 4);
        std::memcpy(&cover, &_shapePixels[i], 4);
        uint32_t a = content >> 24;
        uint32_t r = (content >> 16) & 0xFF;
        uint32_t g = (content >> 8) & 0xFF;
        uint32_t b = content & 0xFF;
        a = std::max({a, r, g, b});  // additive light on a clear target carries no alpha of its own
        const uint32_t m = cover >> 24;
        uint32_t out = 0;
        if (a > 0 && m > 0) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
            const uint32_t oa = (a * m + 127) / 255;
            out = (oa << 24) | (r << 16) | (g << 8) | b;
        }
        std::memcpy(&_contentPixels[i], &out, 4);
    }
    TargetPair& targets = _targetPool[_masks.size()];
    SDL_UpdateTexture(targets.result, &local, _contentPixels.data(), w * 4);

    SDL_SetRenderTarget(_renderer, level.previousTarget);
    _origin = level.previousOrigin;
    const SDL_Rect area{_area.x - _origin.x, _area.y - _origin.y, _area.w, _area.h};
    SDL_RenderSetClipRect(_renderer, &area);
    const SDL_Rect dst{level.bounds.x - _origin.x, level.bounds.y - _origin.y, w, h};
    SDL_RenderCopy(_renderer, targets.result, &local, &dst);
    ++_stats.drawCalls;
}

SdlDrawListRenderer::CachedTexture* SdlDrawListRenderer::TextureFor(const Texture* texture) {
    auto it = _textures.find(texture->Id());
    if (it != _textures.end()) return &it->second;
    CachedTexture cached;
    cached.owner = texture->weak_from_this();
    const int w = texture->Width();
    const int h = texture->Height();
    if ((_maxTextureWidth > 0 && w > _maxTextureWidth) || (_maxTextureHeight > 0 && h > _maxTextureHeight)) {
        Log::Error("Renderer: texture '" + texture->Path() + "' of " + std::to_string(w) + " x " + std::to_string(h) +
                   " is larger than this renderer can hold");
    } else if (!texture->Pixels().empty()) {
        // A page keeps blending, so that its sprites batch with the text and sprites of other blends around them.
        const auto& px = texture->Pixels();
        cached.opaque = !texture->Shared();
        for (size_t i = 3; i < px.size() && cached.opaque; i += 4) cached.opaque = px[i] == 255;
        if (!(texture->Shared() && HostOnGlyphPage(*texture, cached)))
            cached.texture = UploadRgba(texture->Pixels(), w, h);
    } else if (!texture->Path().empty()) {
        cached.texture = IMG_LoadTexture(_renderer, texture->Path().c_str());
    }
    if (cached.texture && !cached.onGlyphPage) {
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    } else if (!cached.texture && w > 0 && h > 0) {
        Log::Error("Renderer: cannot upload texture '" + texture->Path() + "': " + SDL_GetError());
    }
    CachedTexture& stored = _textures.emplace(texture->Id(), cached).first->second;
    // A page's flash picture is made with it: made at a fight's first hit, a whole page would hold that frame.
    if (stored.texture && texture->Shared()) SilhouetteFor(*texture, stored);
    return &stored;
}

SDL_Texture* SdlDrawListRenderer::UploadRgba(const std::vector<uint8_t>& rgba, int w, int h) {
    // Kept as 32-bit ARGB, the layout of window surfaces and most renderers: SDL's software renderer copies and
    // blends it about twice as fast as other layouts.
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<uint8_t> argb(rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
    return texture;
}

bool SdlDrawListRenderer::HostOnGlyphPage(const Texture& texture, CachedTexture& cached) {
    const int w = texture.Width();
    const int h = texture.Height();
    if (w <= 0 || h <= 0 || texture.Wrap() == TextureWrap::Repeat) return false;
    GlyphPage& page = _glyphPage;
    std::vector<uint8_t> argb;
    if (page.texture && page.spriteWidth > 0) {
        // Room for one page, taken until that page is let go.
        if (page.spritePage != 0 || w > page.spriteWidth || h > page.spriteHeight) return false;
        argb.resize(texture.Pixels().size());
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.Pixels().data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                          argb.data(), w * 4);
        const SDL_Rect rect{0, 0, w, h};
        SDL_UpdateTexture(page.texture, &rect, argb.data(), w * 4);
    } else {
        // A texture of the page above a square of glyphs, made once. Glyphs drawn on an earlier texture are
        // drawn again on this one as they are next asked for.
        int side = 2048;
        const int gap = 2;  // keeps filtering at the page's last row off the glyphs
        const int textureWidth = PowerOfTwoAtLeast(std::max(w, side));
        const int textureHeight = PowerOfTwoAtLeast(h + gap + side);
        if ((_maxTextureWidth > 0 && textureWidth > _maxTextureWidth) ||
            (_maxTextureHeight > 0 && textureHeight > _maxTextureHeight))
            return false;
        SDL_Texture* combined = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                  textureWidth, textureHeight);
        if (!combined) return false;
        argb.assign(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4, 0);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.Pixels().data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                          argb.data(), textureWidth * 4);
        SDL_UpdateTexture(combined, nullptr, argb.data(), textureWidth * 4);
        SDL_SetTextureBlendMode(combined, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(combined, SDL_ScaleModeLinear);
        Flush();  // the batch may draw from the texture let go
        if (page.texture) SDL_DestroyTexture(page.texture);
        for (auto& a : _atlases) a->glyphs.clear();
        page = {};
        page.texture = combined;
        page.textureWidth = textureWidth;
        page.textureHeight = textureHeight;
        page.top = textureHeight - side;
        page.side = side;
        page.spriteWidth = textureWidth;
        page.spriteHeight = page.top - gap;
        ReserveWhiteBlock();
    }
    page.spritePage = texture.Id();
    cached.texture = page.texture;
    cached.onGlyphPage = true;
    cached.width = w;
    cached.height = h;
    return true;
}

SDL_Texture* SdlDrawListRenderer::SilhouetteFor(const Texture& source, CachedTexture& cached) {
    if (cached.silhouette || source.Pixels().empty()) return cached.silhouette;
    const int w = source.Width();
    const int h = source.Height();
    std::vector<uint8_t> white(source.Pixels());
    for (size_t i = 0; i + 3 < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
    cached.silhouette = UploadRgba(white, w, h);
    if (cached.silhouette) SDL_SetTextureScaleMode(cached.silhouette, SDL_ScaleModeLinear);
    return cached.silhouette;
}

void SdlDrawListRenderer::Prune() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            if (it->second.onGlyphPage)
                _glyphPage.spritePage = 0;  // its room is free for the next page
            else if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _atlases.begin(); it != _atlases.end();) {
        if ((*it)->font.expired() || _frame - (*it)->lastUsed > kAtlasKeepFrames) {
            it = _atlases.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
