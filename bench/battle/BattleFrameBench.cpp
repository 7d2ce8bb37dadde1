// What a battle frame costs as a player's window frame (the update and the draw list it builds), headless, with
// the goals beside the figures: a typical wave of the shipped data, and stress battles of E = 25 ... 400 enemies
// from a data set made from the shipped one (tools/common/StressBattle.h), in which the enemies die and the cards
// fire at a rate that grows with E; the heap allocations of those frames; and one frame of each drawn through
// SDL's software renderer. The game is played by the autoplay bot from a new player's start; only the frames of
// the fight (the Battling phase) are measured, each on its own; E = 100 and E = 400 are played three times, and
// their ratios come from each one's fastest play. The same fight in a real window, with the renderer the game
// picks: screen-tour --stress E.
//
// Its own executable: it counts allocations with a global operator new. Run: build/default/bench/battle_bench, or
// battle_bench E for one stress battle alone (for a profiler).
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <SDL.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "engine/core/GameObject.h"
#include "engine/core/ObjectIds.h"
#include "engine/core/Screen.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/combat/EnemyService.h"
#include "game/combat/MoneyModel.h"
#include "tests/support/CountingOperatorNew.h"
#include "tools/autoplay/AutoplayRun.h"
#include "tools/common/StressBattle.h"

#ifndef VESSIN_ASSETS_DIR
#error "the benchmarks need VESSIN_ASSETS_DIR"
#endif

namespace {

namespace fs = std::filesystem;

// With VESSIN_ALLOC_STACKS set, the call stacks of the measured frames' allocations are recorded (in storage
// taken before, so recording allocates nothing) and the most frequent printed at the end, for finding what
// allocates; the figures of such a run are not the bench's. VESSIN_ALLOC_STACKS=quiet keeps only the frames that
// made no object (what merely continues).
namespace AllocationStacks {
constexpr int kDepth = 14;
constexpr size_t kSlots = 1 << 16;
struct Stack {
    void* frames[kDepth];
    int depth;
    long count;
};
constexpr size_t kFrameStacks = 1 << 14;
Stack* table = nullptr;
Stack* frame = nullptr;  // this frame's, kept if the frame counts
size_t frameCount = 0;
bool quietOnly = false;
int lastIdBefore = 0;
bool recording = false;
bool inside = false;

void Add(const Stack& stack) {
    size_t hash = 1469598103934665603ull;
    for (int i = 0; i < stack.depth; ++i) hash = (hash ^ reinterpret_cast<size_t>(stack.frames[i])) * 1099511628211ull;
    for (size_t probe = 0; probe < kSlots; ++probe) {
        Stack& slot = table[(hash + probe) & (kSlots - 1)];
        if (slot.count == 0) {
            slot = stack;
            slot.count = 0;
        } else if (slot.depth != stack.depth || !std::equal(stack.frames, stack.frames + stack.depth, slot.frames)) {
            continue;
        }
        slot.count += stack.count;
        break;
    }
}

void Record() {
    if (!recording || inside || frameCount == kFrameStacks) return;
    inside = true;
    void* frames[kDepth + 2];
    const int n = ::backtrace(frames, kDepth + 2);
    const int skip = std::min(n, 2);  // this and the operator new
    Stack& stack = frame[frameCount++];
    stack.depth = n - skip;
    std::copy(frames + skip, frames + n, stack.frames);
    stack.count = 1;
    inside = false;
}

void Toggle() {
    if (!table) return;
    recording = !recording;
    if (recording) {
        frameCount = 0;
        lastIdBefore = Engine::LastObjectInstanceId();
    } else if (!quietOnly || Engine::LastObjectInstanceId() == lastIdBefore) {
        for (size_t i = 0; i < frameCount; ++i) Add(frame[i]);
    }
}

void Start() {
    if (table || !std::getenv("VESSIN_ALLOC_STACKS")) return;
    table = static_cast<Stack*>(std::calloc(kSlots, sizeof(Stack)));
    frame = static_cast<Stack*>(std::calloc(kFrameStacks, sizeof(Stack)));
    quietOnly = std::string(std::getenv("VESSIN_ALLOC_STACKS")) == "quiet";
    void* warm[4];
    ::backtrace(warm, 4);  // loads the unwinder now
    Testing::AllocationCounter::onAllocate = &Record;
}

// Names every recorded address with one addr2line run for each module.
std::map<void*, std::string> Names(const std::vector<const Stack*>& stacks) {
    std::map<std::string, std::vector<std::pair<void*, size_t>>> byModule;
    std::set<void*> seen;
    for (const Stack* stack : stacks)
        for (int f = 0; f < stack->depth; ++f) {
            Dl_info info{};
            if (!seen.insert(stack->frames[f]).second || !::dladdr(stack->frames[f], &info) || !info.dli_fname)
                continue;
            byModule[info.dli_fname].emplace_back(
                stack->frames[f],
                static_cast<size_t>(static_cast<char*>(stack->frames[f]) - static_cast<char*>(info.dli_fbase)) - 1);
        }
    std::map<void*, std::string> names;
    const fs::path in = fs::temp_directory_path() / fmt::format("vessin-stacks-{}.txt", ::getpid());
    for (const auto& [module, addresses] : byModule) {
        {
            std::ofstream out(in);
            for (const auto& [address, offset] : addresses) out << fmt::format("{:#x}\n", offset);
        }
        const std::string command = fmt::format("addr2line -f -C -s -e '{}' < '{}'", module, in.string());
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) continue;
        char function[4096];
        char place[4096];
        for (const auto& [address, offset] : addresses) {
            if (!std::fgets(function, sizeof function, pipe) || !std::fgets(place, sizeof place, pipe)) break;
            std::string name(function);
            name = name.substr(0, std::min(name.find('('), name.find('\n')));
            std::string where(place);
            if (!where.empty() && where.back() == '\n') where.pop_back();
            names[address] = name + "  " + where;
        }
        ::pclose(pipe);
    }
    fs::remove(in);
    return names;
}

void Print(int top) {
    if (!table) return;
    Testing::AllocationCounter::onAllocate = nullptr;
    std::vector<const Stack*> stacks;
    long total = 0;
    for (size_t i = 0; i < kSlots; ++i)
        if (table[i].count > 0) {
            stacks.push_back(&table[i]);
            total += table[i].count;
        }
    std::sort(stacks.begin(), stacks.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
    const std::map<void*, std::string> names = Names(stacks);
    auto name = [&names](void* address) {
        const auto it = names.find(address);
        return it == names.end() ? std::string("?") : it->second;
    };
    // Inclusive counts for each function (once a stack), then the most frequent stacks whole.
    std::map<std::string, long> inclusive;
    for (const Stack* stack : stacks) {
        std::set<std::string> once;
        for (int f = 0; f < stack->depth; ++f) {
            std::string function = name(stack->frames[f]);
            function = function.substr(0, function.find("  "));
            if (once.insert(function).second) inclusive[function] += stack->count;
        }
    }
    std::vector<std::pair<long, std::string>> ranked;
    for (const auto& [function, count] : inclusive) ranked.emplace_back(count, function);
    std::sort(ranked.rbegin(), ranked.rend());
    std::printf("allocations of the measured frames: %ld; by function (inclusive):\n", total);
    for (int i = 0; i < 4 * top && i < static_cast<int>(ranked.size()); ++i)
        std::printf("%8ld  %s\n", ranked[i].first, ranked[i].second.substr(0, 160).c_str());
    for (int i = 0; i < top && i < static_cast<int>(stacks.size()); ++i) {
        std::printf("%ld allocations:\n", stacks[i]->count);
        for (int f = 0; f < stacks[i]->depth; ++f)
            std::printf("    %s\n", name(stacks[i]->frames[f]).substr(0, 200).c_str());
    }
}
}  // namespace AllocationStacks

// Counts every allocation of the run; the frames read the count before and after (the calls come in pairs).
// With VESSIN_PROFILE_FRAME=i (or i-j), callgrind collects the i-th measured frame only (or frames i to j) of
// the first run: valgrind --tool=callgrind --collect-atstart=no build/default/bench/battle_bench typical
long Allocations() {
    static long calls = 0;
    static const std::pair<long, long> profiled = [] {
        const char* frames = std::getenv("VESSIN_PROFILE_FRAME");
        if (!frames) return std::pair<long, long>{-1, -1};
        char* end = nullptr;
        const long first = std::strtol(frames, &end, 10);
        return std::pair<long, long>{first, *end == '-' ? std::strtol(end + 1, nullptr, 10) : first};
    }();
    if (calls / 2 >= profiled.first && calls / 2 <= profiled.second) CALLGRIND_TOGGLE_COLLECT;
    ++calls;
    Testing::AllocationCounter::counting = true;
    AllocationStacks::Toggle();
    return Testing::AllocationCounter::allocations;
}

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kMeasuredFrames = 1200;
constexpr int kStressEnemies[] = {25, 50, 100, 200, 400};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// One fighting frame drawn through SDL's software renderer, the one a window on Xvfb gets (no GPU there).
struct DrawFigures {
    double meanMs = 0;
    int drawCalls = 0;
    int quads = 0;
    int masks = 0;
    int textureBreaks = 0;
    int blendBreaks = 0;
    int clipBreaks = 0;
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
        constexpr int kFrames = 20;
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
        out.masks = drawer.LastFrameStats().masks;
        out.textureBreaks = drawer.LastFrameStats().textureBreaks;
        out.blendBreaks = drawer.LastFrameStats().blendBreaks;
        out.clipBreaks = drawer.LastFrameStats().clipBreaks;
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
}

// What the fight did over the measured frames, read from the battle scene's services after each frame.
class FightTally {
public:
    void AfterFrame(const Engine::DrawList* list) {
        Bind();
        if (auto* enemies = _enemies.get()) {
            const int killed = enemies->KilledCount();
            // A new wave starts its counts again.
            kills += killed >= _lastKilled ? killed - _lastKilled : killed;
            _lastKilled = killed;
            liveEnemies += static_cast<double>(enemies->LiveEnemies().size());
        }
        if (auto* money = _money.get()) {
            const int total = money->GetTotal();
            coins += total >= _lastTotal ? total - _lastTotal : 0;
            _lastTotal = total;
        }
        if (Engine::Transform* attacks = _attackRoot.Get())
            for (Engine::Transform* attack : attacks->Children())
                if (attack->GetInstanceID() > _lastAttackId) {
                    _lastAttackId = attack->GetInstanceID();
                    ++this->attacks;
                }
        if (list) {
            long n = 0;
            for (const Engine::DrawItem& item : list->Items())
                n += std::holds_alternative<Engine::DrawQuad>(item.content);
            quads.push_back(static_cast<double>(n));
        }
        ++frames;
    }

    long kills = 0;
    long coins = 0;
    long attacks = 0;
    double liveEnemies = 0;  // summed over the frames
    long frames = 0;
    std::vector<double> quads;

private:
    // The battle scene's scope, found again after a reload.
    void Bind() {
        if (_scope) return;
        Engine::GameObject* object = Engine::GameObject::Find("BattleLifetimeScope");
        Engine::LifetimeScope* scope = object ? object->GetComponent<Engine::LifetimeScope>() : nullptr;
        if (!scope || !scope->IsBuilt()) return;
        _scope = scope;
        const std::shared_ptr<Engine::IObjectResolver> resolver = scope->Resolver();
        _enemies = std::dynamic_pointer_cast<EnemyService>(resolver->Resolve<IEnemyService>());
        _money = resolver->Resolve<MoneyModel>();
        const Engine::Ref<IMainCanvas> canvas = resolver->Resolve<Engine::Ref<IMainCanvas>>();
        _attackRoot = canvas ? canvas->GetLocator(LocatorKind::PlayerAttack) : nullptr;
        _lastKilled = _enemies ? _enemies->KilledCount() : 0;
        _lastTotal = _money ? _money->GetTotal() : 0;
    }

    Engine::Ref<Engine::LifetimeScope> _scope;
    std::shared_ptr<EnemyService> _enemies;
    std::shared_ptr<MoneyModel> _money;
    Engine::Ref<Engine::Transform> _attackRoot;
    int _lastKilled = 0;
    int _lastTotal = 0;
    int _lastAttackId = 0;
};

struct Figures {
    size_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double worstMs = 0;
    // The worst frame: which (from the run's start, and among the measured), its thread's CPU time and how often
    // it was preempted; and the most CPU time any one frame took.
    long long worstFrame = 0;
    size_t worstIndex = 0;
    double worstCpuMs = 0;
    long worstPreemptions = 0;
    double mostCpuMs = 0;
    double drawListMedianMs = 0;
    double drawListP99Ms = 0;
    double updateMedianMs = 0;  // the frame less its draw list
    double quadsMedian = 0;
    double allocationsMedian = 0;
    double allocationsMean = 0;
    double quietFrames = 0;  // share of frames that allocated nothing
    long kills = 0;
    long coins = 0;
    long attacks = 0;
    double liveEnemies = 0;  // mean over the frames
    DrawFigures drawn;
};

Figures Play(const fs::path& assets, const fs::path& data, int stages) {
    Figures f;
    FightTally tally;
    Autoplay::FrameCosts costs;
    costs.wanted = kMeasuredFrames;
    costs.allocations = &Allocations;
    costs.drawLists = true;
    costs.afterFrame = [&tally](const Engine::DrawList* list) { tally.AfterFrame(list); };
    // Counting stays on; the sampled frame is not among the measured ones.
    costs.onDrawList = [&f](const Engine::DrawList& list) { DrawThroughSdl(list, f.drawn); };
    Autoplay::RunOptions options;
    options.assetsDir = assets.string();
    options.dataDir = data.string();
    options.seed = 1;
    options.stages = stages;
    options.quiet = true;
    // As the game's window saves: the files are written off the frame's thread.
    options.backgroundSaves = true;
    options.frameCosts = &costs;
    Autoplay::RunAutoplay(options);
    auto ms = [](const std::vector<double>& seconds) {
        std::vector<double> out;
        out.reserve(seconds.size());
        for (double s : seconds) out.push_back(s * 1000.0);
        return out;
    };
    const std::vector<double> frameMs = ms(costs.seconds);
    const std::vector<double> drawListMs = ms(costs.drawListSeconds);
    f.frames = frameMs.size();
    f.medianMs = Quantile(frameMs, 0.5);
    f.p99Ms = Quantile(frameMs, 0.99);
    f.worstMs = Quantile(frameMs, 1.0);
    if (!frameMs.empty()) {
        f.worstIndex = static_cast<size_t>(std::max_element(frameMs.begin(), frameMs.end()) - frameMs.begin());
        f.worstFrame = costs.frameNumbers[f.worstIndex];
        f.worstCpuMs = costs.cpuSeconds[f.worstIndex] * 1000.0;
        f.worstPreemptions = costs.preemptions[f.worstIndex];
        f.mostCpuMs = *std::max_element(costs.cpuSeconds.begin(), costs.cpuSeconds.end()) * 1000.0;
    }
    if (const char* listed = std::getenv("VESSIN_WORST_FRAMES")) {
        std::vector<size_t> order(frameMs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&frameMs](size_t a, size_t b) { return frameMs[a] > frameMs[b]; });
        order.resize(std::min(order.size(), static_cast<size_t>(std::max(0, std::atoi(listed)))));
        for (size_t i : order)
            std::printf(
                "measured frame %4zu (frame %5lld of the run): %.3f ms, CPU %.3f ms, preempted %ld, %ld allocations\n",
                i, costs.frameNumbers[i], frameMs[i], costs.cpuSeconds[i] * 1000.0, costs.preemptions[i],
                costs.allocated[i]);
    }
    f.drawListMedianMs = Quantile(drawListMs, 0.5);
    f.drawListP99Ms = Quantile(drawListMs, 0.99);
    std::vector<double> updateMs = frameMs;
    for (size_t i = 0; i < updateMs.size() && i < drawListMs.size(); ++i) updateMs[i] -= drawListMs[i];
    f.updateMedianMs = Quantile(updateMs, 0.5);
    f.quadsMedian = Quantile(tally.quads, 0.5);
    const std::vector<double> allocated(costs.allocated.begin(), costs.allocated.end());
    f.allocationsMedian = Quantile(allocated, 0.5);
    f.allocationsMean = Mean(allocated);
    f.quietFrames = allocated.empty() ? 0
                                      : static_cast<double>(std::count(allocated.begin(), allocated.end(), 0.0)) /
                                            static_cast<double>(allocated.size());
    f.kills = tally.kills;
    f.coins = tally.coins;
    f.attacks = tally.attacks;
    f.liveEnemies = tally.frames > 0 ? tally.liveEnemies / static_cast<double>(tally.frames) : 0;
    return f;
}

fs::path StressData(const fs::path& root, int enemies) {
    const fs::path assets = root / fmt::format("assets-{}", enemies);
    if (!fs::exists(assets)) StressBattle::MakeData(VESSIN_ASSETS_DIR, assets, enemies);
    return assets;
}

// The lowest of each median over several plays of one battle (each may come from a different play).
Figures Fastest(const std::vector<Figures>& plays) {
    Figures best = plays.front();
    for (const Figures& f : plays) {
        best.medianMs = std::min(best.medianMs, f.medianMs);
        best.updateMedianMs = std::min(best.updateMedianMs, f.updateMedianMs);
        best.drawListMedianMs = std::min(best.drawListMedianMs, f.drawListMedianMs);
    }
    return best;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

void Report(const std::string& what, const Figures& f, double goalPercent) {
    const double percent = f.medianMs / kFrameMs * 100.0;
    std::printf(
        "%-34s frame median %7.3f ms (%5.2f%% of a frame; goal under %.0f%%: %s)  p99 %7.3f ms  worst %7.3f ms  "
        "over %zu frames\n",
        what.c_str(), f.medianMs, percent, goalPercent, Verdict(percent < goalPercent), f.p99Ms, f.worstMs, f.frames);
    std::printf("%-34s draw list median %.3f ms, p99 %.3f ms; %.0f quads; the rest of the frame median %.3f ms\n", "",
                f.drawListMedianMs, f.drawListP99Ms, f.quadsMedian, f.updateMedianMs);
    std::printf("%-34s allocations a frame: median %.0f, mean %.1f; frames with none: %.0f%%\n", "",
                f.allocationsMedian, f.allocationsMean, f.quietFrames * 100.0);
    std::printf("%-34s fight: %ld kills, %ld coins, %ld attacks; %.0f enemies on the field (mean)\n", "", f.kills,
                f.coins, f.attacks, f.liveEnemies);
    if (f.drawn.width > 0) {
        std::printf("%-34s one frame drawn by SDL's software renderer at %dx%d: %.2f ms, %d draw calls, %d quads\n", "",
                    f.drawn.width, f.drawn.height, f.drawn.meanMs, f.drawn.drawCalls, f.drawn.quads);
        std::printf("%-34s its batches broken by: a texture change %d, a blend change %d, a clip change %d; %d masks\n",
                    "", f.drawn.textureBreaks, f.drawn.blendBreaks, f.drawn.clipBreaks, f.drawn.masks);
    } else {
        std::printf("%-34s no frame was sampled for SDL's software renderer\n", "");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = fs::temp_directory_path() / fmt::format("vessin-battle-bench-{}", ::getpid());
    fs::create_directories(root);
    if (argc == 2 && std::string(argv[1]) == "typical") {
        // The typical wave alone: battle_bench typical
        AllocationStacks::Start();
        const Figures typical = Play(VESSIN_ASSETS_DIR, root / "typical", 1);
        Report("typical wave (shipped, stage 1-1)", typical, 1.0);
        std::printf(
            "worst frame %.3f ms (frame %lld of the run: CPU %.3f ms, preempted %ld times); the most CPU of any frame "
            "%.3f ms\n",
            typical.worstMs, typical.worstFrame, typical.worstCpuMs, typical.worstPreemptions, typical.mostCpuMs);
        AllocationStacks::Print(40);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        return 0;
    }
    if (argc == 2) {
        // One stress battle alone, for a profiler: battle_bench E
        const int enemies = std::max(4, std::atoi(argv[1]));
        AllocationStacks::Start();
        Report(fmt::format("stress battle, E = {}", enemies),
               Play(StressData(root, enemies), root / fmt::format("stress-{}", enemies), 1), 100.0);
        AllocationStacks::Print(40);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        return 0;
    }
    std::printf("battle frames as a window's frames (update and draw list), headless; a frame is %.2f ms\n", kFrameMs);
    const Figures typical = Play(VESSIN_ASSETS_DIR, root / "typical", 1);
    Report("typical wave (shipped, stage 1-1)", typical, 1.0);
    std::vector<Figures> stress;
    for (int enemies : kStressEnemies) {
        stress.push_back(Play(StressData(root, enemies), root / fmt::format("stress-{}", enemies), 1));
        Report(fmt::format("stress battle, E = {}", enemies), stress.back(), enemies <= 100 ? 10.0 : 100.0);
    }
    // The ratios between E = 100 and E = 400 come from each one's fastest of three plays, taken in turn: on a
    // shared machine the others' work slows a crowd of 400, whose frame data is four times as large in the shared
    // cache, more than one of 100, and one play of each, seconds apart, gives anywhere from 4x to 8x.
    constexpr int kPlays = 3;
    std::vector<Figures> plays100{stress[2]};
    std::vector<Figures> plays400{stress[4]};
    for (int play = 1; play < kPlays; ++play) {
        plays100.push_back(Play(StressData(root, 100), root / fmt::format("stress-100-{}", play), 1));
        plays400.push_back(Play(StressData(root, 400), root / fmt::format("stress-400-{}", play), 1));
    }
    const Figures& e25 = stress[0];
    const Figures& e100 = stress[2];
    const Figures& e400 = stress[4];
    const Figures best100 = Fastest(plays100);
    const Figures best400 = Fastest(plays400);
    std::printf("\nE = 100 and E = 400, %d plays each in turn: frame / update / draw list medians (ms)\n", kPlays);
    for (int play = 0; play < kPlays; ++play)
        std::printf("  play %d   E = 100: %.3f / %.3f / %.3f   E = 400: %.3f / %.3f / %.3f\n", play + 1,
                    plays100[play].medianMs, plays100[play].updateMedianMs, plays100[play].drawListMedianMs,
                    plays400[play].medianMs, plays400[play].updateMedianMs, plays400[play].drawListMedianMs);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };

    std::printf("\ngoal (E = 100 and E = 400: each one's fastest play)          figure\n");
    const double frameRatio = ratio(best400.medianMs, best100.medianMs);
    std::printf(
        "frame at E = 400 over E = 100: at most 4.5x                   %s %.2fx (first plays %.2fx; E = 100 over 25: "
        "%.2fx; enemies on the field %.2fx)\n",
        Verdict(frameRatio <= 4.5), frameRatio, ratio(e400.medianMs, e100.medianMs), ratio(e100.medianMs, e25.medianMs),
        ratio(e400.liveEnemies, e100.liveEnemies));
    const double updateRatio = ratio(best400.updateMedianMs, best100.updateMedianMs);
    std::printf(
        "update (frame less draw list) at E = 400: at most 4.5x E = 100 %s %.2fx (%.3f ms over %.3f ms; first plays "
        "%.2fx)\n",
        Verdict(updateRatio <= 4.5), updateRatio, best400.updateMedianMs, best100.updateMedianMs,
        ratio(e400.updateMedianMs, e100.updateMedianMs));
    std::printf("draw list at E = 100: at most 0.5 ms                          %s %.3f ms (first play %.3f ms)\n",
                Verdict(best100.drawListMedianMs <= 0.5), best100.drawListMedianMs, e100.drawListMedianMs);
    const double listRatio = ratio(best400.drawListMedianMs, best100.drawListMedianMs);
    std::printf("draw list at E = 400: at most 4.5x E = 100                    %s %.3f ms, %.2fx (first plays %.2fx)\n",
                Verdict(listRatio <= 4.5), best400.drawListMedianMs, listRatio,
                ratio(e400.drawListMedianMs, e100.drawListMedianMs));
    std::printf("draw list at E = 400: at most 4.5 x 0.5 ms = 2.25 ms          %s %.3f ms (first play %.3f ms)\n",
                Verdict(best400.drawListMedianMs <= 2.25), best400.drawListMedianMs, e400.drawListMedianMs);
    bool grows = e25.kills > 0 && e25.coins > 0 && e25.attacks > 0;
    for (size_t i = 1; i < stress.size(); ++i)
        grows = grows && stress[i].kills > stress[i - 1].kills && stress[i].coins > stress[i - 1].coins &&
                stress[i].attacks > stress[i - 1].attacks;
    std::printf("kills, coins and attacks grow with E                          %s kills", Verdict(grows));
    for (const Figures& f : stress) std::printf(" %ld", f.kills);
    std::printf(", coins");
    for (const Figures& f : stress) std::printf(" %ld", f.coins);
    std::printf(", attacks");
    for (const Figures& f : stress) std::printf(" %ld", f.attacks);
    std::printf("\n");
    std::printf("draw calls at E = 100: at most 40                             %s %d (for %d quads)\n",
                Verdict(e100.drawn.width > 0 && e100.drawn.drawCalls <= 40), e100.drawn.drawCalls, e100.drawn.quads);
    std::printf("allocations at E = 100: median 0, mean at most 10             %s median %.0f, mean %.1f\n",
                Verdict(e100.allocationsMedian == 0 && e100.allocationsMean <= 10), e100.allocationsMedian,
                e100.allocationsMean);
    std::printf(
        "worst frame of the typical wave: within 2 ms                  %s %.3f ms (frame %lld of the run: CPU %.3f ms, "
        "preempted %ld times; the most CPU of any frame %.3f ms)\n",
        Verdict(typical.worstMs <= 2.0), typical.worstMs, typical.worstFrame, typical.worstCpuMs,
        typical.worstPreemptions, typical.mostCpuMs);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
