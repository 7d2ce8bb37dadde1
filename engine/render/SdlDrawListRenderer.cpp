#include "engine/render/SdlDrawListRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// A text or a texture copy that has not been drawn for this many frames is freed.
constexpr uint64_t kTextKeepFrames = 120;
constexpr uint64_t kPruneEvery = 60;
// Beyond this many repeats per axis a repeating texture is drawn stretched instead.
constexpr int kMaxTiles = 64;

Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

float Clamp01(float v) {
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
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

// The same whole size the font measures with.
int TextPixelSize(float size) {
    const double rounded = std::nearbyint(size);
    if (!(rounded >= 1.0)) return 1;
    return rounded > 4096.0 ? 4096 : static_cast<int>(rounded);
}

Vector2 Bilinear(const std::array<Vector2, 4>& c, float s, float t) {
    // Corners run bottom-left, top-left, top-right, bottom-right: s goes left to right, t bottom to top.
    const Vector2 bottom = c[0] + (c[3] - c[0]) * s;
    const Vector2 top = c[1] + (c[2] - c[1]) * s;
    return bottom + (top - bottom) * t;
}

// Parameters (0..1) where a coordinate running from a to b crosses whole numbers, with both ends.
std::vector<float> Breaks(float a, float b) {
    std::vector<float> out{0.0f};
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    for (float k = std::floor(lo) + 1.0f; k < hi; k += 1.0f) out.push_back((k - a) / (b - a));
    out.push_back(1.0f);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) {
        _maxTextureWidth = info.max_texture_width;
        _maxTextureHeight = info.max_texture_height;
    }
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [id, cached] : _textures)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : _texts)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
}

void SdlDrawListRenderer::Draw(const DrawList& list, const Letterbox& box, Color background, Color bars) {
    if (!_renderer) return;
    ++_frame;
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Color b = ToSdl(bars);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, b.r, b.g, b.b, 255);
    SDL_RenderClear(_renderer);
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    const SDL_Rect area{box.x, box.y, box.width, box.height};
    SDL_RenderFillRect(_renderer, &area);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    for (const DrawItem& item : list.Items()) {
        if (!ApplyClip(item.clip, list, box)) continue;
        if (const auto* quad = std::get_if<Engine::DrawQuad>(&item.content))
            DrawQuad(*quad, box);
        else if (const auto* text = std::get_if<Engine::DrawText>(&item.content))
            DrawText(*text, box);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_frame % kPruneEvery == 0) Prune();
}

bool SdlDrawListRenderer::ApplyClip(int clip, const DrawList& list, const Letterbox& box) {
    int x0 = box.x;
    int y0 = box.y;
    int x1 = box.x + box.width;
    int y1 = box.y + box.height;
    if (clip >= 0 && clip < static_cast<int>(list.Clips().size())) {
        const Rect r = list.Clips()[static_cast<size_t>(clip)];
        // Game y runs up, the output's down: the rect's top edge is its YMax.
        const Vector2 topLeft = box.GameToOutput({r.x, r.YMax()});
        const Vector2 bottomRight = box.GameToOutput({r.XMax(), r.y});
        x0 = std::max(x0, Round(topLeft.x));
        y0 = std::max(y0, Round(topLeft.y));
        x1 = std::min(x1, Round(bottomRight.x));
        y1 = std::min(y1, Round(bottomRight.y));
    }
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(_renderer, &rect);
    return true;
}

void SdlDrawListRenderer::Geometry(SDL_Texture* texture, const std::array<Vector2, 4>& corners,
                                   const std::array<Vector2, 4>& uvs, Color color, const Letterbox& box) {
    const SDL_Color c = ToSdl(color);
    std::array<Vector2, 4> points;
    size_t first = 0;
    for (size_t i = 0; i < 4; ++i) {
        points[i] = box.GameToOutput(corners[i]);
        if (points[i].x + points[i].y < points[first].x + points[first].y) first = i;
    }
    // SDL's software renderer draws an upright quad as a plain copy, and picks the wrong texels unless the shared
    // diagonal runs from the top-left corner on screen: start there.
    SDL_Vertex v[4];
    for (size_t k = 0; k < 4; ++k) {
        const size_t i = (first + k) % 4;
        v[k].position = {points[i].x, points[i].y};
        v[k].color = c;
        // Textures keep their top row first; texture coordinates start at the bottom.
        v[k].tex_coord = {Clamp01(uvs[i].x), Clamp01(1.0f - uvs[i].y)};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, kIndices, 6);
}

bool SdlDrawListRenderer::DrawTiled(SDL_Texture* texture, const Engine::DrawQuad& quad, const Letterbox& box) {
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
    const std::vector<float> ss = u0 != u1 ? Breaks(u0, u1) : std::vector<float>{0.0f, 1.0f};
    const std::vector<float> ts = v0 != v1 ? Breaks(v0, v1) : std::vector<float>{0.0f, 1.0f};
    for (size_t i = 0; i + 1 < ss.size(); ++i) {
        const float sa = ss[i];
        const float sb = ss[i + 1];
        if (sb <= sa) continue;
        const float ua = u0 + (u1 - u0) * sa;
        const float ub = u0 + (u1 - u0) * sb;
        const float uk = std::floor((ua + ub) * 0.5f);
        for (size_t j = 0; j + 1 < ts.size(); ++j) {
            const float ta = ts[j];
            const float tb = ts[j + 1];
            if (tb <= ta) continue;
            const float va = v0 + (v1 - v0) * ta;
            const float vb = v0 + (v1 - v0) * tb;
            const float vk = std::floor((va + vb) * 0.5f);
            const std::array<Vector2, 4> corners{Bilinear(quad.corners, sa, ta), Bilinear(quad.corners, sa, tb),
                                                 Bilinear(quad.corners, sb, tb), Bilinear(quad.corners, sb, ta)};
            const std::array<Vector2, 4> uvs{Vector2{ua - uk, va - vk}, Vector2{ua - uk, vb - vk},
                                             Vector2{ub - uk, vb - vk}, Vector2{ub - uk, va - vk}};
            Geometry(texture, corners, uvs, quad.color, box);
        }
    }
    return true;
}

void SdlDrawListRenderer::DrawQuad(const Engine::DrawQuad& quad, const Letterbox& box) {
    if (!Finite(quad.corners) || !(quad.color.a > 0.0f)) return;
    // Both faces draw, as the canvas's own shader does; `backFacing` is for effects that want to know.
    if (!quad.texture) {
        Geometry(nullptr, quad.corners, quad.uvs, quad.color, box);
        return;
    }
    SDL_Texture* texture = TextureFor(quad.texture);
    if (!texture) return;
    bool outside = false;
    for (const Vector2& uv : quad.uvs) outside = outside || uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f;
    if (outside && quad.texture->Wrap() == TextureWrap::Repeat && DrawTiled(texture, quad, box)) return;
    Geometry(texture, quad.corners, quad.uvs, quad.color, box);
}

void SdlDrawListRenderer::DrawText(const Engine::DrawText& text, const Letterbox& box) {
    if (!text.font || text.text.empty() || !Finite(text.corners) || !(text.color.a > 0.0f)) return;
    TTF_Font* face = text.font->FaceFor(text.pixelSize, text.bold);
    if (!face) return;  // the font said why when it failed to open
    TextKey key{text.font->Path(text.bold), TextPixelSize(text.pixelSize), text.text};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        CachedText cached;
        // Rendered white; the vertex colour tints it.
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            if ((_maxTextureWidth <= 0 || surface->w <= _maxTextureWidth) &&
                (_maxTextureHeight <= 0 || surface->h <= _maxTextureHeight)) {
                cached.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                if (cached.texture) {
                    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
                }
            }
            SDL_FreeSurface(surface);
        }
        it = _texts.emplace(std::move(key), cached).first;
    }
    it->second.lastUsed = _frame;
    if (!it->second.texture) return;
    static constexpr std::array<Vector2, 4> kUvs{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    Geometry(it->second.texture, text.corners, kUvs, text.color, box);
}

SDL_Texture* SdlDrawListRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    auto it = _textures.find(texture->Id());
    if (it != _textures.end()) return it->second.texture;
    CachedTexture cached;
    cached.owner = texture;
    const int w = texture->Width();
    const int h = texture->Height();
    if ((_maxTextureWidth > 0 && w > _maxTextureWidth) || (_maxTextureHeight > 0 && h > _maxTextureHeight)) {
        Log::Error("Renderer: texture '" + texture->Path() + "' of " + std::to_string(w) + " x " + std::to_string(h) +
                   " is larger than this renderer can hold");
    } else if (!texture->Pixels().empty()) {
        cached.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (cached.texture) SDL_UpdateTexture(cached.texture, nullptr, texture->Pixels().data(), w * 4);
    } else if (!texture->Path().empty()) {
        cached.texture = IMG_LoadTexture(_renderer, texture->Path().c_str());
    }
    if (cached.texture) {
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    } else if (w > 0 && h > 0) {
        Log::Error("Renderer: cannot upload texture '" + texture->Path() + "': " + SDL_GetError());
    }
    return _textures.emplace(texture->Id(), cached).first->second.texture;
}

void SdlDrawListRenderer::Prune() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
