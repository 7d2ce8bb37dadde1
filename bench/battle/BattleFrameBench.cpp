// What a battle frame costs headless, with the goals beside the figures: a typical wave of the shipped data, and a
// stress battle of E = 25, 50 and 100 enemies from a data set made here from the shipped one; and the heap
// allocations of those frames. The game is played by the autoplay bot from a new player's start; only the frames
// of the fight (the Battling phase) are measured, each on its own.
//
// Its own executable: it counts allocations with a global operator new. Run: build/default/bench/battle_bench
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include <chrono>

#include "engine/core/Screen.h"
#include "engine/json/Json.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "tests/support/CountingOperatorNew.h"
#include "tools/autoplay/AutoplayRun.h"

#ifndef VESSIN_ASSETS_DIR
#error "the benchmarks need VESSIN_ASSETS_DIR"
#endif

namespace {
// Counts every allocation of the run; the frames read the count before and after.
long Allocations() {
    Testing::AllocationCounter::counting = true;
    return Testing::AllocationCounter::allocations;
}
}  // namespace

namespace {

namespace fs = std::filesystem;

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kMeasuredFrames = 1200;

struct Figures {
    double medianMs = 0;
    double p99Ms = 0;
    double allocationsMedian = 0;
    double allocationsMean = 0;
    double quietFrames = 0;  // share of frames that allocated nothing
    size_t frames = 0;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

// One fighting frame drawn through SDL's software renderer, the one a window on Xvfb gets (no GPU there).
struct DrawFigures {
    double meanMs = 0;
    int drawCalls = 0;
    int quads = 0;
    int width = 0;
    int height = 0;
};

void DrawThroughSdl(const Engine::DrawList& list, DrawFigures& out) {
    out.width = Engine::Screen::Width();
    out.height = Engine::Screen::Height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) {
        Engine::SdlDrawListRenderer drawer(renderer);
        const Engine::Letterbox box = Engine::Letterbox::Whole(out.width, out.height);
        constexpr int kWarm = 3;
        constexpr int kFrames = 60;
        for (int i = 0; i < kWarm; ++i) drawer.Draw(list, box, Engine::Color::Black());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            drawer.Draw(list, box, Engine::Color::Black());
            SDL_RenderFlush(renderer);
        }
        out.meanMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
        out.drawCalls = drawer.LastFrameStats().drawCalls;
        out.quads = drawer.LastFrameStats().quads;
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
}

Figures Play(const fs::path& assets, const fs::path& data, int stages, DrawFigures* drawn = nullptr) {
    Autoplay::FrameCosts costs;
    if (drawn) {
        // Counting stays on; the sampled frame is not among the measured ones.
        costs.onDrawList = [drawn](const Engine::DrawList& list) { DrawThroughSdl(list, *drawn); };
    }
    costs.wanted = kMeasuredFrames;
    costs.allocations = &Allocations;
    Autoplay::RunOptions options;
    options.assetsDir = assets.string();
    options.dataDir = data.string();
    options.seed = 1;
    options.stages = stages;
    options.quiet = true;
    options.frameCosts = &costs;
    Autoplay::RunAutoplay(options);
    Figures f;
    f.frames = costs.seconds.size();
    std::vector<double> ms;
    for (double s : costs.seconds) ms.push_back(s * 1000.0);
    f.medianMs = Quantile(ms, 0.5);
    f.p99Ms = Quantile(ms, 0.99);
    std::vector<double> allocated(costs.allocated.begin(), costs.allocated.end());
    f.allocationsMedian = Quantile(allocated, 0.5);
    double sum = 0;
    size_t quiet = 0;
    for (long a : costs.allocated) {
        sum += static_cast<double>(a);
        quiet += a == 0;
    }
    f.allocationsMean = allocated.empty() ? 0 : sum / static_cast<double>(allocated.size());
    f.quietFrames = allocated.empty() ? 0 : static_cast<double>(quiet) / static_cast<double>(allocated.size());
    return f;
}

Engine::Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Engine::Json doc;
    Engine::ParseJson(text.str(), doc);
    return doc;
}

void WriteJson(const fs::path& path, const Engine::Json& doc) {
    std::ofstream(path) << Engine::DumpJson(doc, 1);
}

// The shipped data with the first wave made a stress battle of `enemies`: ground, sky and standing enemies in
// equal parts, the standing ones calling more in; a card every 0.2 s, 5 hits an attack, 50 coins a kill, and a
// knight and enemies that last the measured frames.
fs::path StressData(const fs::path& root, int enemies) {
    const fs::path assets = root / fmt::format("assets-{}", enemies);
    fs::copy(VESSIN_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path master = assets / "master";
    Engine::Json stages = ReadJson(master / "BattleStageMaster.json");
    const int each = enemies / 4;
    const std::string wave = fmt::format("102:{},104:{},105:{},106:{}", each, each, each, enemies - 3 * each);
    for (Engine::Json& row : stages["Rows"])
        if (row["AreaId"] == 1 && row["StageId"] == 1 && row["WaveNo"] == 1) row["Enemies"] = wave;
    WriteJson(master / "BattleStageMaster.json", stages);
    Engine::Json foes = ReadJson(master / "EnemyMaster.json");
    for (Engine::Json& row : foes["Rows"]) {
        row["Hp"] = row["Hp"].get<int>() * 40;
        row["DropMoney"] = 50;
    }
    WriteJson(master / "EnemyMaster.json", foes);
    Engine::Json deck = ReadJson(master / "BattleDeckMaster.json");
    for (Engine::Json& row : deck["Rows"]) row["NextCardInterval"] = 0.2;
    WriteJson(master / "BattleDeckMaster.json", deck);
    Engine::Json cards = ReadJson(master / "CardMaster.json");
    for (Engine::Json& row : cards["Rows"]) row["MaxHitCount"] = 5;
    WriteJson(master / "CardMaster.json", cards);
    Engine::Json player = ReadJson(master / "PlayerMaster.json");
    for (Engine::Json& row : player["Rows"]) row["Hp"] = 100000000;
    WriteJson(master / "PlayerMaster.json", player);
    return assets;
}

void Report(const char* what, const Figures& f, double goalPercent) {
    const double percent = f.medianMs / kFrameMs * 100.0;
    std::printf("%-34s median %7.3f ms (%5.2f%% of a frame; goal under %.0f%%: %s)  p99 %7.3f ms  over %zu frames\n",
                what, f.medianMs, percent, goalPercent, percent < goalPercent ? "met" : "MISSED", f.p99Ms, f.frames);
    std::printf("%-34s allocations a frame: median %.0f, mean %.1f; frames with none: %.0f%%\n", "",
                f.allocationsMedian, f.allocationsMean, f.quietFrames * 100.0);
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / fmt::format("vessin-battle-bench-{}", ::getpid());
    fs::create_directories(root);
    std::printf("battle frames, headless (a frame is %.2f ms)\n", kFrameMs);
    DrawFigures drawn;
    const Figures typical = Play(VESSIN_ASSETS_DIR, root / "typical", 1, &drawn);
    Report("typical wave (shipped, stage 1-1)", typical, 1.0);
    std::vector<Figures> stress;
    for (int enemies : {25, 50, 100}) {
        stress.push_back(Play(StressData(root, enemies), root / fmt::format("stress-{}", enemies), 1));
        Report(fmt::format("stress battle, E = {}", enemies).c_str(), stress.back(), enemies == 100 ? 10.0 : 100.0);
    }
    const double ratio = stress[0].medianMs > 0 ? stress[2].medianMs / stress[0].medianMs : 0;
    std::printf("cost at E = 100 over E = 25: %.2fx (goal at most 4.5x: %s)\n", ratio, ratio <= 4.5 ? "met" : "MISSED");
    if (drawn.width > 0)
        std::printf(
            "typical wave drawn by SDL's software renderer at %dx%d: %.2f ms a frame, %d draw calls, %d quads\n",
            drawn.width, drawn.height, drawn.meanMs, drawn.drawCalls, drawn.quads);
    else
        std::printf("typical wave drawn by SDL: no frame was sampled\n");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
