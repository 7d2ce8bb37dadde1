/*
 * Measures drawing through two paths: a draw list sent to SDL's software renderer, and one
 * rasterised by the headless backend. Small helpers make plain textures, turned squares and text
 * items, from which each benchmark fills its lists. The SDL benchmarks first time a reference way
 * of drawing, then the current one, and put both figures and a verdict in the label. List items
 * refer to textures and fonts by raw pointer, so the shared owners are kept in the benchmark while
 * its list is drawn.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Makes an opaque square of one colour, four bytes a pixel: side 64 gives 16,384 bytes. The cast
// on the first factor makes the whole product run in size_t.
std::shared_ptr<const Texture> Solid(int side, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    return Texture::FromPixels(side, side, std::move(pixels));
}

// Corners run top left, bottom left, bottom right, top right, with y growing downwards, the same
// order as in AddText. At angle 0, c is half and s is 0, so half = 30 gives x - 30 and x + 30; any
// other angle turns the corners about (x, y).
std::array<Vector2, 4> Square(float x, float y, float half, float angle) {
    const float c = std::cos(angle) * half;
    const float s = std::sin(angle) * half;
    return {Vector2{x - c + s, y - s - c}, Vector2{x - c - s, y - s + c}, Vector2{x + c - s, y + s + c},
            Vector2{x + c + s, y + s - c}};
}

// The outline argument is the alpha of a black outline and also its switch: 0 gives width 0,
// anything above gives width 2.
void AddText(DrawList& list, const std::string& s, float x, float y, float outline) {
    DrawText t{};
    t.font = Font::Default().get();
    t.pixelSize = 20;
    // The box the layout gives a run: its measured width, the font's ascent and descent.
    const float w = t.font->MeasureWidth(s, 20, false);
    const float h = t.font->Ascent(20, false) + t.font->Descent(20, false);
    t.corners = {Vector2{x, y}, Vector2{x, y + h}, Vector2{x + w, y + h}, Vector2{x + w, y}};
    t.outlineColor = Color(0, 0, 0, outline);
    t.outlineWidth = outline > 0 ? 2.0f : 0.0f;
    list.Add(std::move(t), s);
}

// A busy screen at the default window size: 300 quads (half of them textured, a third turned), 60 text runs and
// a few clip rectangles, drawn by SDL's software renderer, the slowest path a player can get.
DrawList BusyList(const std::shared_ptr<const Texture>& texture) {
    DrawList list;
    const int clip = list.AddClip({20, 20, 500, 900});
    for (int i = 0; i < 300; ++i) {
        DrawQuad q;
        // 37 shares no factor with 500, nor 53 with 900, so the squares scatter without two of
        // them landing on one spot. For example i = 14 gives x = 518 % 500 = 18.
        q.corners = Square(static_cast<float>((i * 37) % 500), static_cast<float>((i * 53) % 900), 30.0f,
                           i % 3 == 0 ? 0.3f : 0.0f);
        if (i % 2 == 0) q.texture = texture.get();
        q.color = Color(0.8f, 0.6f, 0.4f, i % 5 == 0 ? 0.5f : 1.0f);
        // Every fourth quad, 75 in all, carries the clip's index; the others pass -1 in its place.
        list.Add(std::move(q), i % 4 == 0 ? clip : -1);
    }
    // The 60 runs use 20 different strings, Card 0 to Card 19, each drawn three times.
    for (int i = 0; i < 60; ++i)
        AddText(list, "Card " + std::to_string(i % 20), static_cast<float>((i * 71) % 450),
                static_cast<float>((i * 97) % 900), 0.0f);
    return list;
}

// Frames per run of each side of a comparison.
constexpr int kCompareFrames = 40;

// Draws the same list again and again and returns the mean wall time of a frame. The frame count
// is the divisor, so it must be above zero.
double MeanFrameMs(SdlDrawListRenderer& drawer, SDL_Renderer* renderer, const DrawList& list, int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        drawer.Draw(list, Letterbox::Whole(540, 960), Color::FromHex(0x1B2240));
        // SDL may queue draw commands, so the flush keeps the pixel work inside the measured time.
        SDL_RenderFlush(renderer);
    }
    return Ms(Clock::now() - start) / frames;
}

// The busy frame, batched, beside the same frame with one draw call per quad (what drawing did before batching).
// Goal: under 8 ms.
void BM_SoftwareRendererBusyFrame(benchmark::State& state) {
    const std::shared_ptr<const Texture> texture = Solid(64, 200, 200, 200);
    const DrawList list = BusyList(texture);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope destroys the drawer before the SDL renderer it was built on.
        SdlDrawListRenderer drawer(renderer);
        drawer.SetBatching(false);
        // Three frames are drawn and their time dropped, so that first-use costs stay out of the
        // reference.
        MeanFrameMs(drawer, renderer, list, 3);
        const double reference = MeanFrameMs(drawer, renderer, list, kCompareFrames);
        // The statistics describe the last frame only, so the unbatched count has to be read
        // before batching is switched on and more frames are drawn.
        const int referenceCalls = drawer.LastFrameStats().drawCalls;
        drawer.SetBatching(true);
        double total = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            drawer.Draw(list, Letterbox::Whole(540, 960), Color::FromHex(0x1B2240));
            SDL_RenderFlush(renderer);
            // Timed by hand beside the library's own clock, because the label and the counters
            // need the mean inside this function.
            total += Ms(Clock::now() - start);
            ++frames;
            benchmark::DoNotOptimize(surface->pixels);
        }
        const double mean = frames > 0 ? total / static_cast<double>(frames) : 0.0;
        state.counters["items"] = static_cast<double>(list.Size());
        state.counters["draw_calls"] = drawer.LastFrameStats().drawCalls;
        state.counters["ref_draw_calls"] = referenceCalls;
        state.counters["frame_ms"] = mean;
        state.counters["ref_unbatched_ms"] = reference;
        char label[160];
        // The verdict uses the unrounded mean: 7.996 prints as 8.00 and still holds.
        std::snprintf(label, sizeof label, "busy frame %.2f ms (unbatched %.2f ms); goal under 8 ms: %s", mean,
                      reference, mean < 8.0 ? "holds" : "NOT MET");
        state.SetLabel(label);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareRendererBusyFrame)->Unit(benchmark::kMillisecond);

// Fifty damage numbers that change every frame. Reference: rasterising each new string whole, as drawing did
// before the glyph atlas. Goal: no glyph rasterised once the digits are known; open faces bounded.
void BM_NewDamageNumbersEveryFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const std::shared_ptr<Font> font = Font::Default();
    uint32_t seed = 12345;
    // Steps a small generator whose unsigned product wraps at 32 bits, and returns one to five
    // digits. The first call turns 12345 into 87628868 and gives 28868. The seed is captured by
    // reference, so the reference loop and the later frames draw from one continuing sequence.
    auto number = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return std::to_string(seed % 100000);
    };
    // Reference: one whole-string rasterisation and upload per new number.
    TTF_Font* face = font->FaceFor(20.0f, true);
    const auto refStart = Clock::now();
    // 50 strings for each of 40 frames make 2,000 turns; dividing the total by 40 below gives the
    // cost of one frame's strings.
    for (int i = 0; i < 50 * kCompareFrames; ++i) {
        const std::string s = number();
        // With no face, or when rasterising fails, there is no surface and the turn does nothing
        // more.
        if (SDL_Surface* text =
                face ? TTF_RenderUTF8_Blended(face, s.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr) {
            if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, text)) SDL_DestroyTexture(t);
            SDL_FreeSurface(text);
        }
    }
    const double referenceMs = Ms(Clock::now() - refStart) / kCompareFrames;
    {
        SdlDrawListRenderer drawer(renderer);
        DrawList list;
        // Rebuilds the whole list with fifty fresh numbers on every call, reusing the one list
        // object.
        auto frame = [&] {
            list.Clear();
            for (int i = 0; i < 50; ++i)
                AddText(list, number(), static_cast<float>((i * 71) % 450), static_cast<float>((i * 97) % 900), 1.0f);
            drawer.Draw(list, Letterbox::Whole(540, 960), Color::FromHex(0x1B2240));
        };
        for (int i = 0; i < 10; ++i) frame();  // every digit seen once
        // The counter keeps growing, so its value after the warm-up is subtracted to leave only
        // the glyphs of the timed frames.
        const uint64_t before = drawer.RasterisedGlyphs();
        int64_t frames = 0;
        for (auto _ : state) {
            frame();
            ++frames;
        }
        const double perFrame =
            frames > 0 ? static_cast<double>(drawer.RasterisedGlyphs() - before) / static_cast<double>(frames) : 0.0;
        // Text that grows through every size from 8 to 200 pixels.
        for (int px = 8; px <= 200; ++px) font->FaceFor(static_cast<float>(px), false);
        // Sizes 8 to 200 make 193 requests, so the count read here shows whether the font limited
        // its open faces. The loop comes after the glyph figure is worked out and cannot disturb
        // it.
        const size_t faces = font->OpenFaceCount();
        state.counters["glyphs_rasterised_per_frame"] = perFrame;
        state.counters["ref_rasterise_ms_per_frame"] = referenceMs;
        state.counters["open_faces_after_193_sizes"] = static_cast<double>(faces);
        char label[200];
        std::snprintf(label, sizeof label,
                      "%.2f glyphs rasterised per frame (reference: 50 strings, %.2f ms); %zu faces open of at most "
                      "%zu; goal: %s",
                      perFrame, referenceMs, faces, 2 * Font::kMaxFacesPerStyle,
                      perFrame == 0.0 && faces <= 2 * Font::kMaxFacesPerStyle ? "holds" : "NOT MET");
        state.SetLabel(label);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_NewDamageNumbersEveryFrame)->Unit(benchmark::kMillisecond);

// A battle-like frame through the headless backend: 300 sprites from six pictures, 2,000 additive particles,
// 50 outlined numbers and two masked gauges.
void BM_HeadlessBattleFrame(benchmark::State& state) {
    std::vector<std::shared_ptr<const Texture>> pictures;
    // Both changing channels stay within a byte: the last picture, i = 5, has red 200 and blue 55.
    for (int i = 0; i < 6; ++i)
        pictures.push_back(Solid(64, static_cast<uint8_t>(40 * i), 180, static_cast<uint8_t>(255 - 40 * i)));
    const std::shared_ptr<const Texture> spark = Solid(16, 255, 220, 120);
    const std::shared_ptr<const Texture> gauge = Solid(32, 255, 255, 255);
    DrawList list;
    HeadlessBackend backend;
    backend.SetRasterise(true);
    int frameNo = 0;
    auto build = [&] {
        list.Clear();
        // The frame number also advances in the warm-up, so angles go on changing from one build
        // to the next. The first build sees t = 0, while the numbers further down already use
        // frame number 1.
        const float t = static_cast<float>(frameNo++) * 0.016f;
        // Dividing the index by 50 gives six runs: sprites 0 to 49 take picture 0 and 299 takes
        // picture 5. More sprites would need more pictures, or the index would leave the vector.
        for (int i = 0; i < 300; ++i) {
            DrawQuad q;
            q.corners = Square(static_cast<float>((i * 37) % 540), static_cast<float>((i * 53) % 960), 28.0f,
                               i % 4 == 0 ? t : 0.0f);
            // Enemies, cards and effects come in runs of one picture, as their hierarchy groups them.
            q.texture = pictures[static_cast<size_t>(i / 50)].get();
            list.Add(std::move(q));
        }
        for (int i = 0; i < 2000; ++i) {
            DrawQuad q;
            const float a = static_cast<float>(i) * 0.37f + t;
            const float r = 20.0f + static_cast<float>(i % 100);
            // Each particle circles one of 35 centres, up to 90 from the middle across and 120
            // down, at a radius of 20 to 119. Centres thus stay between x = 61 and 479, inside the
            // 540 wide target.
            q.corners = Square(270.0f + std::cos(a) * r + static_cast<float>(i % 7) * 30.0f - 90.0f,
                               480.0f + std::sin(a) * r + static_cast<float>(i % 5) * 60.0f - 120.0f, 4.0f, a);
            q.texture = spark.get();
            q.blend = BlendMode::Additive;
            q.color = Color(1, 1, 1, 0.6f);
            list.Add(std::move(q));
        }
        for (int m = 0; m < 2; ++m) {
            const float y = 100.0f + 60.0f * static_cast<float>(m);
            DrawQuad shape;
            shape.corners = {Vector2{40, y}, Vector2{40, y + 30}, Vector2{500, y + 30}, Vector2{500, y}};
            shape.texture = gauge.get();
            // The shape is passed without being moved from, because the fill is copied from it
            // next.
            list.BeginMask(shape);
            DrawQuad fill = shape;
            // Corners 2 and 3 are the right-hand side, so pulling them in to 40 + 138 = 178 leaves
            // a bar 30 percent full.
            fill.corners[2].x = fill.corners[3].x = 40 + 460 * 0.3f;
            fill.color = Color(0.9f, 0.2f, 0.2f, 1);
            list.Add(std::move(fill));
            // Closes the mask before the next gauge or the numbers are added, so that only the
            // fill lies between the pair.
            list.EndMask();
        }
        for (int i = 0; i < 50; ++i)
            AddText(list, std::to_string((i * 7919 + frameNo) % 10000), static_cast<float>((i * 71) % 450),
                    static_cast<float>((i * 97) % 900), 1.0f);
    };
    double total = 0;
    int64_t frames = 0;
    for (int i = 0; i < 3; ++i) {
        build();
        backend.Render(list, 540, 960);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        // Building the list is part of the time here, unlike in the busy frame above, whose list
        // is made once.
        build();
        backend.Render(list, 540, 960);
        total += Ms(Clock::now() - start);
        ++frames;
    }
    const auto stats = backend.LastFrameStats();
    state.counters["frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["masks"] = stats.masks;
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_HeadlessBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
