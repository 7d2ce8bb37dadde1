#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {

// A busy screen at the default window size: 300 quads (half of them textured, a third turned), 60 text runs and
// a few clip rectangles, drawn by SDL's software renderer, the slowest path a player can get.
DrawList BusyList(const std::shared_ptr<const Texture>& texture) {
    DrawList list;
    const int clip = list.AddClip({20, 20, 500, 900});
    for (int i = 0; i < 300; ++i) {
        DrawQuad q;
        const float x = static_cast<float>((i * 37) % 500);
        const float y = static_cast<float>((i * 53) % 900);
        const float a = i % 3 == 0 ? 0.3f : 0.0f;
        const float c = std::cos(a) * 30.0f;
        const float s = std::sin(a) * 30.0f;
        q.corners = {Vector2{x - c + s, y - s - c}, Vector2{x - c - s, y - s + c}, Vector2{x + c - s, y + s + c},
                     Vector2{x + c + s, y + s - c}};
        if (i % 2 == 0) q.texture = texture;
        q.color = Color(0.8f, 0.6f, 0.4f, i % 5 == 0 ? 0.5f : 1.0f);
        list.Add(std::move(q), i % 4 == 0 ? clip : -1);
    }
    for (int i = 0; i < 60; ++i) {
        DrawText t;
        t.text = "Card " + std::to_string(i % 20);
        t.font = Font::Default();
        t.pixelSize = 20;
        t.color = Color::White();
        const float x = static_cast<float>((i * 71) % 450);
        const float y = static_cast<float>((i * 97) % 900);
        t.corners = {Vector2{x, y}, Vector2{x, y + 24}, Vector2{x + 70, y + 24}, Vector2{x + 70, y}};
        list.Add(std::move(t));
    }
    return list;
}

void BM_SoftwareRendererBusyFrame(benchmark::State& state) {
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    const std::shared_ptr<const Texture> texture = Texture::FromPixels(64, 64, std::move(pixels));
    const DrawList list = BusyList(texture);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlDrawListRenderer drawer(renderer);
        for (auto _ : state) {
            drawer.Draw(list, Letterbox::Whole(540, 960), Color::FromHex(0x1B2240));
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["items"] = static_cast<double>(list.Size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareRendererBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
