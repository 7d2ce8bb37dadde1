/*
 * Plays the game without a window, one frame at a time, with a bot at the controls, and judges the
 * run by its log, its stored save and its counts. RunAutoplay builds a Run, whose Execute boots
 * the engine and then loops: run a frame, let the bot act, look for the battle scene. Once that
 * scene's scope is found, its phase changes drive the rest: they count waves and stage ends, and
 * at a scene start they check the save and take a sample. Stopping and failing are separate: _stop
 * ends the loop, while _failures decides the exit code.
 */
#include "tools/autoplay/AutoplayRun.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "engine/assets/AssetSystem.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Application.h"
#include "engine/core/BlockPool.h"
#include "engine/core/BlockPoolUsage.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/di/LifetimeScope.h"
#include "engine/json/Json.h"
#include "engine/reactive/ObserverList.h"
#include "engine/render/Font.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsStore.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveData.h"
#include "game/battle/BattleCardView.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/boss_challenge/BossChallengeSceneAssets.h"
#include "game/combat/EnemyService.h"
#include "game/combat/EnemyView.h"
#include "game/services/GameServicesAssets.h"
#include "tools/autoplay/AutoplayBot.h"
#include "tools/autoplay/SoakChecks.h"

namespace Autoplay {

namespace {

namespace fs = std::filesystem;

// Integer division, so any remainder is dropped and sixty frames move the clock by one second at
// most.
constexpr int64_t kFrameTicks = Engine::DateTime::TicksPerSecond / 60;
constexpr int kMaxKeptErrors = 20;

// Counts the error lines and keeps the first few.
class ErrorSink : public Engine::ILogSink {
public:
    // `context` says where the run stood, for the kept lines.
    explicit ErrorSink(std::function<std::string()> context) : _context(std::move(context)) {
        // The log now knows this object by its address, which is why copying is deleted: a copy
        // would never have been registered.
        Engine::Log::AddSink(this);
    }
    ~ErrorSink() override { Engine::Log::RemoveSink(this); }
    ErrorSink(const ErrorSink&) = delete;
    ErrorSink& operator=(const ErrorSink&) = delete;
    void Write(const Engine::LogEntry& entry) override {
        if (entry.level != Engine::LogLevel::Error) return;
        // The context is built only for lines that are kept, so a flood of errors costs no more
        // than a counter each. With 25 errors, First() holds 20 lines and Count() says 25.
        if (static_cast<int>(_first.size()) < kMaxKeptErrors) _first.push_back(entry.message + " [" + _context() + "]");
        ++_count;
    }
    int Count() const { return _count; }
    const std::vector<std::string>& First() const { return _first; }

private:
    std::function<std::string()> _context;
    int _count = 0;
    std::vector<std::string> _first;
};

// The process's resident memory in bytes.
long long ResidentBytes() {
    // The first two fields of statm are the total and the resident size, both in pages, so the
    // first is read only to get past it. A failed read gives 0.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

// Gives -1 when the record is missing or no object, or when the member is missing or no integer,
// so a damaged save still prints and -1 in a report means "not there".
int IntAt(const Engine::Json& doc, const char* record, const char* member) {
    const auto r = doc.find(record);
    if (r == doc.end() || !r->is_object()) return -1;
    const auto m = r->find(member);
    return m != r->end() && m->is_number_integer() ? m->get<int>() : -1;
}

// Joins the card ids with commas: [3,7] becomes "3,7". A missing or null list gives an empty
// string, the same as an empty deck.
std::string DeckText(const Engine::Json& doc) {
    std::string text;
    const auto battle = doc.find("_battleSaveData");
    if (battle == doc.end() || !battle->is_object()) return text;
    const auto ids = battle->find("_ownCardIds");
    if (ids == battle->end() || !ids->is_array()) return text;
    for (const Engine::Json& id : *ids) text += (text.empty() ? "" : ",") + id.dump();
    return text;
}

// Where the written-back document first differs from the stored one.
std::string FirstDifference(const std::string& stored, const std::string& again) {
    // Stops at the first unequal character, or at the end of the shorter text when one is the
    // start of the other.
    size_t at = 0;
    while (at < again.size() && at < stored.size() && again[at] == stored[at]) ++at;
    // Begins up to 60 characters early to show what leads up to the difference: at 200 the
    // excerpts cover 140 to 259, at 10 they begin at 0. As `from` never passes `at`, it lies
    // within both strings and substr cannot throw.
    const size_t from = at > 60 ? at - 60 : 0;
    return "at '" + stored.substr(from, 120) + "' (written back: '" + again.substr(from, 120) + "')";
}

// The stored document, as the next start would read it: it must read without a problem and write back as it was.
// A document saved at a game over holds no deck: reading it deals the next run's, which is no repair.
std::string CheckStoredSave(std::string& text) {
    // An empty result means the save passed; otherwise it is the reason. `text` receives the
    // stored document before the later checks, so the caller has it even when one of those fails.
    const std::optional<std::string> stored = BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey);
    if (!stored) return "no save document is stored";
    text = *stored;
    const ApplicationManager* app = ApplicationManager::Instance();
    if (!app || !app->MasterManager()) return "no master data to read the save with";
    std::vector<std::string> problems;
    // The dealing draws from the game's generator: the check leaves it as it found it.
    const Engine::RandomGenerator random = Engine::Runtime::Current().Rng();
    std::string again;
    try {
        again = SaveData::FromText(text, *app->MasterManager(), &problems)->ToText();
    } catch (const std::exception& e) {
        // Reading may have drawn numbers before it threw, so this path has to put the generator
        // back as well.
        Engine::Runtime::Current().Rng() = random;
        return std::string("the save document does not read: ") + e.what();
    }
    Engine::Runtime::Current().Rng() = random;
    // Tested before the texts are compared, so a repaired document is reported as repaired and not
    // as one that merely changed. Only the first problem is named.
    if (!problems.empty()) return "the save document needed repair: " + problems.front();
    if (again == text) return {};
    // The texts differ, which is accepted in one case only: the stored deck is null and the deck
    // is the sole difference.
    Engine::Json before;
    Engine::Json after;
    if (Engine::ParseJson(text, before) && Engine::ParseJson(again, after) && before.contains("_battleSaveData") &&
        before["_battleSaveData"].value("_ownCardIds", Engine::Json()).is_null() && after.contains("_battleSaveData")) {
        // Puts the null back over the newly dealt deck and compares the whole documents. Stored
        // null against a dealt [1,2,3] then passes, while a difference in any other member still
        // fails.
        after["_battleSaveData"]["_ownCardIds"] = nullptr;
        if (after == before) return {};
    }
    return "the save document changes when it is read and written back, " + FirstDifference(text, again);
}

using Sample = SoakSample;

// Without a battle scene the deck count stays 0; the other figures are taken regardless.
Sample TakeSample(Engine::Runtime& runtime, int waves, Engine::Scene* battle) {
    Sample s;
    s.waves = waves;
    if (battle)
        for (Engine::GameObject* root : battle->GetRootGameObjects())
            s.deck += static_cast<long long>(root->GetComponentsInChildren<BattleCardView>(true).size());
    s.objects = static_cast<long long>(runtime.Objects().size());
    s.subscriptions = Engine::LiveSubscriptions::count;
    const Engine::TaskScheduler& tasks = Engine::TaskScheduler::Current();
    s.tasks = static_cast<long long>(tasks.WaitingCount() + tasks.DetachedCount());
    s.rss = ResidentBytes();
    // The pool keeps the blocks of the most objects a fight ever had at once: held for reuse, not leaked (live
    // objects are counted above).
    s.heap = static_cast<long long>(mallinfo2().uordblks) - static_cast<long long>(Engine::BlockPoolHeapBytes());
    return s;
}

// The calling thread's CPU time and involuntary context switches so far.
struct ThreadTimes {
    // Both figures are running totals, so only the difference of two readings means anything, and
    // both readings must come from the thread that runs the frame.
    double cpuSeconds = 0;
    long preemptions = 0;

    static ThreadTimes Now() {
        ThreadTimes t;
        timespec cpu{};
        // A call that fails leaves its figure at 0.
        if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
            t.cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
        rusage usage{};
        if (::getrusage(RUSAGE_THREAD, &usage) == 0) t.preemptions = usage.ru_nivcsw;
        return t;
    }
};

// Holds one run from boot to summary. The hooks, draw list consumers and subscriptions it sets up
// capture `this`, so the object must stay in place while they are attached; Execute detaches the
// consumer and the hook before it returns.
class Run {
public:
    explicit Run(const RunOptions& options)
        : _options(options),
          _errors([this] { return fmt::format("frame {}, after the bot's '{}'", _frames, _bot.LastAction()); }),
          _bot(options.seed) {}

    int Execute();

private:
    bool Boot();
    void AfterFrame();
    void OnScope(Engine::LifetimeScope& scope);
    void OnPhase(const BattlePhaseChange& change);
    void OnSceneStarted(const char* outcome);
    void StageLine(const Engine::Json& doc, const char* outcome);
    // Ends the loop only at its next test: the rest of the current frame's work still runs, so one
    // frame can record several failures. The list is capped here, but Execute adds its closing
    // checks directly, past the cap.
    void Fail(const std::string& why) {
        if (_failures.size() < 20) _failures.push_back(why);
        _stop = true;
    }
    void Summary(double seconds);
    // What the battle waits for, when a run is stuck.
    void DumpBattle();
    // The last phase steps and enemy state changes, for a stuck run's report.
    void Trace(const std::string& line) {
        // Left out before anything is formatted, so that measured frames do not pay for the text.
        if (_options.frameCosts) return;
        _trace[_traceNext % _trace.size()] = fmt::format("frame {}: {} (bot: {})", _frames, line, _bot.LastAction());
        ++_traceNext;
    }
    void TraceEnemies();
    // The consumer of the draw lists the measured frames build: it notes the list and how long it took.
    std::function<void(const Engine::DrawList&)> DrawListTimer() {
        // Keeps only the address of the list, so Execute uses it right after the frame and then
        // clears it. The time runs from _drawListStart, which the render hook sets earlier in the
        // same frame.
        return [this](const Engine::DrawList& list) {
            _drawList = &list;
            _drawListSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _drawListStart).count();
        };
    }
    void Say(const std::string& line) const {
        if (!_options.quiet) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    // A reference, not a copy: the caller's options must outlive the run, and the results in
    // frameCosts are written through them.
    const RunOptions& _options;
    // Declared ahead of the host, which is built on it, so that it is destroyed after the host and
    // after the battle objects held below.
    Engine::Runtime _runtime;
    // Set once the single frame for onDrawList has been taken, so no second one is.
    bool _drawListSampled = false;
    // 0 means that no hook was added; Execute also reads it as "draw list building is being
    // timed".
    Engine::Runtime::HookId _drawListHook = 0;
    std::chrono::steady_clock::time_point _drawListStart;
    const Engine::DrawList* _drawList = nullptr;
    double _drawListSeconds = 0;
    std::unique_ptr<Engine::HeadlessHost> _host;
    Engine::HeadlessBackend _backend;
    ErrorSink _errors;
    AutoplayBot _bot;

    Engine::Ref<Engine::LifetimeScope> _scope;
    // Null whenever no battle scene is up, so it is tested before each question about the phase.
    std::shared_ptr<BattlePhaseModel> _phase;
    Engine::DisposablePtr _phaseSubscription;
    // Outlives the scene, unlike _phase. OnPhase needs it to tell how the scene before ended.
    BattlePhase _lastPhase = BattlePhase::Initializing;
    // False until the first battle scene has started: that start is a resume, not a stage end.
    bool _sceneSeen = false;
    // From the run's start (before the boot) to the end of the first frame with the battle scene up.
    std::chrono::steady_clock::time_point _began = std::chrono::steady_clock::now();
    double _firstBattleFrameMs = 0;
    long long _firstBattleFrame = 0;

    long long _frames = 0;
    // Moved up by each phase change and each newly found battle scope; the stuck test measures
    // from here.
    long long _lastStepFrame = 0;
    int _waves = 0;
    int _deaths = 0;
    int _stagesCleared = 0;
    int _stagesLost = 0;
    int _saveChecks = 0;
    bool _stop = false;
    std::vector<std::string> _failures;
    // One entry for each scene start, in order, so the wave counts in it never fall.
    std::vector<Sample> _samples;
    std::array<std::string, 96> _trace;
    size_t _traceNext = 0;
    std::shared_ptr<EnemyService> _enemies;
    // One past the highest enemy id already traced, not a count of enemies.
    int _tracedEnemies = 0;
    std::vector<Engine::DisposablePtr> _enemyTraces;
    // The document as stored at the latest scene start. Summary reports from it, so progress made
    // after that start is not in its figures.
    std::string _lastSave;
    std::string _highest;
};

// Paths, seed and clock come first, since the scenes loaded below must already run under them.
// False means a failure was recorded and no host exists, so the frame loop must not be entered.
bool Run::Boot() {
    Engine::Application::SetPersistentDataPath(_options.dataDir);
    if (_options.backgroundSaves) BrelFramework::Fw::PrefsStore::SetBackgroundSaves(true);
    Engine::Random::InitState(_options.seed);
    // Execute moves this clock on by one frame's ticks after each frame; without that the time
    // would stand still.
    if (_options.fixedClock) Engine::WallClock::Current().Fix(Engine::DateTime::FromParts(2030, 1, 1, 12));
    if (!_options.fontDir.empty()) {
        const fs::path dir(_options.fontDir);
        Engine::Font::SetDefaultPaths((dir / "DejaVuSans.ttf").string(), (dir / "DejaVuSans-Bold.ttf").string());
    }
    if (!_options.screenshot.empty()) {
        // Execute saves the screenshot only after the loop, so the backend has to hold on to the
        // last frame it drew.
        _backend.SetKeepLastFrame(true);
        _runtime.GetService<Engine::UiSystem>().SetDrawListConsumer([this](const Engine::DrawList& list) {
            _backend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
        });
    } else if (_options.frameCosts && _options.frameCosts->drawLists) {
        // The building is timed from a hook ahead of the user interface's own in the render phase.
        _drawListHook = _runtime.AddHook(
            Engine::FramePhase::Render, [this] { _drawListStart = std::chrono::steady_clock::now(); }, -101);
        _runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(DrawListTimer());
    }
    Engine::Application::SetAssetsPath(_options.assetsDir);
    BrelFramework::Fw::PrefsStore::Prefetch();
    if (const auto atlas = Engine::SpriteAtlas::BuiltIn()) atlas->HoldSharedPages();
    Engine::Localization::Current().SetAssetsRoot(_options.assetsDir);
    Engine::AssetSystem& assets = Engine::AssetSystem::Current();
    // The root and all asset registrations are in place before the catalogue is initialised, and
    // the boot scene is loaded only after that.
    assets.Catalog().SetRoot(_options.assetsDir);
    BrelFramework::Fw::FrameworkAssets::Register(assets.Catalog());
    Engine::RegisterSpriteAssetType(assets.Catalog());
    GameServicesAssets::Register(assets.Catalog());
    GameAppAssets::Register(assets.Catalog());
    BattleSceneAssets::Register(assets.Catalog());
    BossChallengeSceneAssets::Register(assets.Catalog());
    try {
        // No frame loop is running yet, so the boot waits here for the loading to finish.
        assets.InitializeAsync().WaitForCompletion();
    } catch (const std::exception& e) {
        Fail(std::string("the asset catalogue does not load: ") + e.what());
        return false;
    }
    Engine::Scene* boot =
        assets.LoadSceneAsync(BrelFramework::Fw::FrameworkAssets::BootScene, true).WaitForCompletion();
    if (boot) assets.MarkPersistent(boot);
    // Whether the game booted is judged by the context being there, not by the scene pointer.
    if (!BrelFramework::Fw::Context::Instance()) {
        Fail("the game did not boot: " + BrelFramework::Fw::Context::BootError());
        return false;
    }
    GameAppAssets::CreatePersistentObjects();
    _host = std::make_unique<Engine::HeadlessHost>(_runtime);
    return true;
}

int Run::Execute() {
    const auto began = _began;
    // A boot that fails skips the loop but not what follows, so its reason is still printed and
    // the exit code is still 1.
    if (Boot()) {
        while (!_stop) {
            FrameCosts* costs = _options.frameCosts;
            // Decided before the frame runs: the frame that enters the fight is not measured, the
            // one that leaves it is.
            bool measured = costs && _phase && _phase->IsBattling();
            // One frame's draw list for the renderer's figures; building it is not part of a measured frame.
            const bool sampled = measured && costs->onDrawList && !_drawListSampled &&
                                 static_cast<int>(costs->seconds.size()) >= costs->wanted / 2;
            // With 600 frames wanted, the first fighting frame after 300 have been recorded is
            // handed over. It is left out of the figures because the caller's work on the list
            // would count as frame time.
            if (sampled) {
                measured = false;
                _drawListSampled = true;
                _runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(
                    [costs](const Engine::DrawList& list) { costs->onDrawList(list); });
            }
            const long allocatedBefore = measured && costs->allocations ? costs->allocations() : 0;
            // A fight loads nothing: what it makes was loaded with the scene (a first load would hold the frame).
            const bool fighting = _phase && _phase->IsBattling();
            // Compared again after the frame; a changed number means that something was loaded in
            // between.
            const int loadsBefore = Engine::AssetSystem::Current().LoadsRun();
            const ThreadTimes threadBefore = measured ? ThreadTimes::Now() : ThreadTimes{};
            const auto frameStart = std::chrono::steady_clock::now();
            _host->RunFrame();
            const auto frameEnd = std::chrono::steady_clock::now();
            // Before this loop's own bookkeeping, whose lists grow as it records.
            const long allocatedAfter = measured && costs->allocations ? costs->allocations() : 0;
            const ThreadTimes threadAfter = measured ? ThreadTimes::Now() : ThreadTimes{};
            // `fighting` was read before the frame, so loads in the frame that starts the fight
            // are not held against it.
            if (fighting && Engine::AssetSystem::Current().LoadsRun() != loadsBefore)
                Fail(fmt::format("'{}' was first loaded during a fight (wave {}, frame {})",
                                 Engine::AssetSystem::Current().LastLoadRun(), _waves, _frames));
            // Puts back what was attached before: the timer if building is timed, otherwise
            // nothing.
            if (sampled)
                _runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(_drawListHook ? DrawListTimer() : nullptr);
            if (measured) {
                // These lists run in parallel: entry i of each belongs to the same frame, so a
                // measured frame must add to all of them. Only drawListSeconds may stay empty,
                // when nothing times the building.
                costs->seconds.push_back(std::chrono::duration<double>(frameEnd - frameStart).count());
                costs->cpuSeconds.push_back(threadAfter.cpuSeconds - threadBefore.cpuSeconds);
                costs->preemptions.push_back(threadAfter.preemptions - threadBefore.preemptions);
                // Taken before the counter moves on, so the first frame of the run is number 0.
                costs->frameNumbers.push_back(_frames);
                costs->allocated.push_back(allocatedAfter - allocatedBefore);
                if (_drawListHook) costs->drawListSeconds.push_back(_drawListSeconds);
                if (costs->afterFrame) costs->afterFrame(_drawList);
                if (static_cast<int>(costs->seconds.size()) >= costs->wanted) _stop = true;
            }
            // Cleared after each frame, so a frame that builds no list cannot pass on the address
            // or the time of an earlier one.
            _drawList = nullptr;
            _drawListSeconds = 0;
            ++_frames;
            if (_options.fixedClock) Engine::WallClock::Current().Advance(kFrameTicks);
            // The bot acts between frames, so its own cost is not in the measured time.
            _bot.Update();
            AfterFrame();
            if (const ApplicationManager* app = ApplicationManager::Instance(); app && !app->StartupError().empty())
                Fail("the game could not start: " + app->StartupError());
            if (_frames >= _options.maxFrames) Fail(fmt::format("no end after {} frames", _frames));
            // With the default 20,000 and a last step at frame 500, this fires at frame 20,501.
            // _lastStepFrame starts at 0, so a game that never reaches a battle is caught too.
            if (_frames - _lastStepFrame > _options.stuckFrames) {
                // Dumped at once, while the scene that is stuck still stands.
                DumpBattle();
                Fail(fmt::format("stuck: no step of the battle for {} frames (phase {}, the bot: {})",
                                 _options.stuckFrames, BattlePhaseName(_lastPhase), _bot.LastAction()));
            }
        }
    }
    // What was asked for is on disk before the run's figures and files are read.
    if (_options.backgroundSaves) BrelFramework::Fw::PrefsStore::SetBackgroundSaves(false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // However many lines were logged, they make one failure; Summary prints the kept ones by
    // themselves.
    if (_errors.Count() > 0) _failures.push_back(fmt::format("{} error line(s) in the log", _errors.Count()));
    if (_options.soak) {
        std::vector<Sample> window;
        // Leaves out the early samples, when counts still climb because things are made for the
        // first time. 90 waves drop the samples below wave 30; from 300 waves on, the cut stays at
        // 100.
        const int from = std::min(100, _waves / 3);
        for (const Sample& s : _samples)
            if (s.waves >= from) window.push_back(s);
        for (const std::string& fault :
             {CheckFlat(window, "live objects", &Sample::objects, 5, 0),
              CheckFlat(window, "subscriptions", &Sample::subscriptions, 5, 0),
              CheckFlat(window, "tasks", &Sample::tasks, 5, 2),
              // Under the address sanitiser freed memory waits in its quarantine (up to 256 MB), filled at the
              // pace the game frees: the resident size says nothing of leaks there (its leak check runs at exit).
              Engine::BlockPool::kPassThrough ? std::string() : CheckResidentFlat(window, 10),
              CheckFlat(window, "heap in use", &Sample::heap, 10, 0)})
            if (!fault.empty()) _failures.push_back(fault);
    }
    if (!_options.saveOut.empty()) {
        // When no save is stored, the file is still written, but empty.
        std::ofstream(_options.saveOut, std::ios::binary)
            << BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey).value_or("");
    }
    if (!_options.screenshot.empty() && !_backend.SaveScreenshot(_options.screenshot))
        _failures.push_back("the screenshot could not be written to " + _options.screenshot);
    // Comes after the last check that can add a failure, so the printed verdict and the exit code
    // agree.
    Summary(seconds);
    _phaseSubscription.reset();
    _phase.reset();
    // The consumer and the hook capture this object, so they are taken off while it is still
    // whole. This also runs after a failed boot.
    _runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(nullptr);
    if (_drawListHook) _runtime.RemoveHook(_drawListHook);
    return _failures.empty() ? 0 : 1;
}

// Follows the battle scene by polling: while the known scope lives, only new enemies are looked
// for; once it is gone, all that hung on it is dropped and the search for the next one begins.
void Run::AfterFrame() {
    if (Engine::LifetimeScope* scope = _scope.Get(); scope && scope->IsBuilt()) {
        TraceEnemies();
        return;
    }
    // The trace handlers read _enemies, so they are ended before it is let go.
    for (Engine::DisposablePtr& d : _enemyTraces)
        if (d) d->Dispose();
    _enemyTraces.clear();
    _enemies.reset();
    // Back to 0, so that enemies with low ids in the next scene are not taken for ones already
    // traced.
    _tracedEnemies = 0;
    if (_scope || _phase) {
        // The scene went (a reload for the next stage or a restart).
        if (_phaseSubscription) _phaseSubscription->Dispose();
        _phaseSubscription.reset();
        _phase.reset();
        _scope = nullptr;
    }
    // Looked for every few frames while no battle scene is up.
    if (_sceneSeen && _frames % 5 != 0) return;
    Engine::GameObject* object = Engine::GameObject::Find("BattleLifetimeScope");
    Engine::LifetimeScope* scope = object ? object->GetComponent<Engine::LifetimeScope>() : nullptr;
    if (scope && scope->IsBuilt()) OnScope(*scope);
}

// Prints straight to stdout, so a quiet run shows it too.
void Run::DumpBattle() {
    Engine::LifetimeScope* scope = _scope.Get();
    if (!scope || !scope->IsBuilt()) {
        std::printf("stuck: no battle scope\n");
        return;
    }
    const std::shared_ptr<Engine::IObjectResolver> resolver = scope->Resolver();
    const auto service = std::dynamic_pointer_cast<EnemyService>(resolver->TryResolve<IEnemyService>());
    // Skipped when the scope has no enemy service or one of another type; the objects and the
    // trace below are still printed.
    if (service) {
        std::printf("stuck: enemies spawned %d, killed %d, dead %d; %zu live\n", service->SpawnedCount(),
                    service->KilledCount(), service->DeadCount(), service->LiveEnemies().size());
        for (const std::shared_ptr<EnemyModel>& e : service->LiveEnemies()) {
            // A disposed enemy is not asked for its position, so (0.0, 0.0) beside "disposed 1" is
            // a placeholder.
            const Engine::Vector3 p = e->IsDisposed() ? Engine::Vector3::Zero() : e->GetPosition();
            std::printf(
                "stuck:   enemy #%d (id %d) state %d hp %.1f/%.1f at (%.1f, %.1f) disposed %d boss %d frozen %.2f\n",
                e->DamageableId(), e->EnemyId(), static_cast<int>(e->State().Value()), e->GetHp(), e->MaxHp(), p.x, p.y,
                e->IsDisposed() ? 1 : 0, e->IsBoss().Value() ? 1 : 0, e->FrozenTime().Value());
        }
    }
    // The enemies' objects, and the attacks in flight either way.
    const Engine::Ref<IMainCanvas> canvas = resolver->TryResolve<Engine::Ref<IMainCanvas>>();
    for (LocatorKind kind : {LocatorKind::EnemyRoot, LocatorKind::EnemyAttack, LocatorKind::PlayerAttack}) {
        Engine::RectTransform* root = canvas ? canvas->GetLocator(kind) : nullptr;
        if (!root) continue;
        std::printf("stuck: locator %d holds %d object(s)\n", static_cast<int>(kind), root->ChildCount());
        for (int i = 0; i < root->ChildCount(); ++i) {
            Engine::GameObject* child = root->GetChild(i)->GetGameObject();
            const EnemyView* view = child->GetComponent<EnemyView>();
            const Engine::Vector3 p = child->GetTransform()->Position();
            // The formatted text is a temporary that lives until the end of this whole statement,
            // so its c_str() is valid while printf reads it.
            std::printf(
                "stuck:   '%s' active %d at (%.1f, %.1f)%s\n", child->Name().c_str(), child->ActiveSelf() ? 1 : 0, p.x,
                p.y,
                view ? fmt::format(" enemy view #{} dying {}", view->DamageableId(), view->IsDying()).c_str() : "");
        }
    }
    // Starts at the slot that would be overwritten next, which holds the oldest line. After 100
    // lines that is slot 4, the fifth line written; slots never filled are empty and are skipped.
    for (size_t i = 0; i < _trace.size(); ++i)
        if (const std::string& line = _trace[(_traceNext + i) % _trace.size()]; !line.empty())
            std::printf("stuck: trace %s\n", line.c_str());
    std::fflush(stdout);
}

// Called on each frame with a live battle scope, so it must pass over the enemies it already
// follows.
void Run::TraceEnemies() {
    if (!_enemies) return;
    const auto& live = _enemies->LiveEnemies();
    for (const std::shared_ptr<EnemyModel>& e : live) {
        // Relies on the live list giving ids in rising order: after 0, 1 and 2 the mark is 3, and
        // an id below it would never be traced.
        if (e->DamageableId() < _tracedEnemies || e->IsDisposed()) continue;
        _tracedEnemies = e->DamageableId() + 1;
        const int id = e->DamageableId();
        // A plain pointer on purpose: a shared one inside the handler would keep the enemy alive
        // for as long as its subscription.
        EnemyModel* raw = e.get();
        _enemyTraces.push_back(e->State().Subscribe([this, id, raw](EnemyState state) {
            Trace(fmt::format("enemy #{} state {} hp {:.1f}; counts {}/{}/{}", id, static_cast<int>(state),
                              raw->GetHp(), _enemies->SpawnedCount(), _enemies->KilledCount(), _enemies->DeadCount()));
        }));
        _enemyTraces.push_back(e->Killed().Subscribe([this, id](const EnemyKill&) {
            Trace(fmt::format("enemy #{} killed; counts {}/{}/{}", id, _enemies->SpawnedCount(),
                              _enemies->KilledCount(), _enemies->DeadCount()));
        }));
    }
}

void Run::OnScope(Engine::LifetimeScope& scope) {
    _scope = &scope;
    // Not while frames are measured: the trace allocates inside them.
    if (!_options.frameCosts)
        _enemies = std::dynamic_pointer_cast<EnemyService>(scope.Resolver()->TryResolve<IEnemyService>());
    _phase = scope.Resolver()->Resolve<BattlePhaseModel>();
    // The stuck count begins anew here, so the time spent loading the scene is not held against
    // the battle.
    _lastStepFrame = _frames;
    // Phase changes made before this point are not seen.
    _phaseSubscription = _phase->PhaseChanged().Subscribe([this](const BattlePhaseChange& change) { OnPhase(change); });
}

void Run::OnPhase(const BattlePhaseChange& change) {
    _lastStepFrame = _frames;
    Trace(fmt::format("phase {} -> {}", BattlePhaseName(change.Previous), BattlePhaseName(change.Current)));
    // Taken from the run's own record, not from change.Previous: the phase model is resolved again
    // for each scene, and the question is how the scene before it ended.
    const BattlePhase previous = _lastPhase;
    _lastPhase = change.Current;
    switch (change.Current) {
        case BattlePhase::BattlePrepare:
            // The scene before ended at the next stage, or in a game over and restart.
            if (_sceneSeen) ++(previous == BattlePhase::NextStage ? _stagesCleared : _stagesLost);
            OnSceneStarted(previous == BattlePhase::NextStage ? "cleared" : "lost");
            break;
        case BattlePhase::WaveMoving:
            // The stop waits until the last wave has been fought: with a limit of 3, the third
            // entry into Battling makes the count 3 and the run goes on to the next WaveMoving.
            if (_options.waves > 0 && _waves >= _options.waves) _stop = true;
            break;
        case BattlePhase::Battling:
            // Going from a game over back into the fight continues the same wave, so it is not
            // counted twice.
            if (change.Previous != BattlePhase::GameOver) ++_waves;
            break;
        case BattlePhase::GameOver:
            // Counts game overs, not lost stages: one that is continued adds here but not to
            // _stagesLost.
            ++_deaths;
            break;
        default:
            break;
    }
}

// Runs at the same point of each scene, which is what makes the samples comparable with one
// another.
void Run::OnSceneStarted(const char* outcome) {
    std::string text;
    if (const std::string fault = CheckStoredSave(text); !fault.empty())
        Fail(fmt::format("after {} stage end(s): {}", _stagesCleared + _stagesLost, fault));
    ++_saveChecks;
    _lastSave = text;
    Engine::Json doc = Engine::Json::object();
    Engine::ParseJson(text, doc);
    if (!_sceneSeen) {
        _sceneSeen = true;
        _firstBattleFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _began).count();
        _firstBattleFrame = _frames;
        // What the fault runs compare with the document they saw on the disk.
        std::printf("resume: area %d stage %d wave %d\n", _phase->AreaId(), _phase->StageId(), _phase->WaveNo());
        std::fflush(stdout);
    } else {
        StageLine(doc, outcome);
    }
    Engine::LifetimeScope* scope = _scope.Get();
    _samples.push_back(TakeSample(_runtime, _waves, scope ? scope->GetGameObject()->GetScene() : nullptr));
    const int stageEnds = _stagesCleared + _stagesLost;
    // The first scene start is no stage end, so a limit of 2 stops the run at the third.
    if (_options.stages > 0 && stageEnds >= _options.stages) _stop = true;
    // Needed besides the test at WaveMoving: when the last wave ends its stage, a new scene
    // follows instead of another wave.
    if (_options.waves > 0 && _waves >= _options.waves) _stop = true;
}

void Run::StageLine(const Engine::Json& doc, const char* outcome) {
    _highest =
        fmt::format("{}-{}-{}", IntAt(doc, "_recordSaveData", "_highestAreaId"),
                    IntAt(doc, "_recordSaveData", "_highestStageId"), IntAt(doc, "_recordSaveData", "_highestWaveNo"));
    Say(fmt::format("stage {:>3} {:<9} now area {} stage {} wave {} | waves {} | deaths {} | money {} | deck {}",
                    _stagesCleared + _stagesLost, outcome, IntAt(doc, "_battleSaveData", "_currentAreaId"),
                    IntAt(doc, "_battleSaveData", "_currentStageId"), IntAt(doc, "_battleSaveData", "_currentWaveNo"),
                    _waves, _deaths, IntAt(doc, "_commonSaveData", "_ownMoney"), DeckText(doc)));
}

// The area, money and deck figures come from the save of the last scene start; when no battle ever
// started, the numbers read -1 and the deck is empty.
void Run::Summary(double seconds) {
    Engine::Json doc = Engine::Json::object();
    Engine::ParseJson(_lastSave, doc);
    const BotCounts& bot = _bot.Counts();
    // Play time assumes 60 frames a second: 18,000 frames are 300.0 s, however fast they really
    // ran.
    std::printf(
        "autoplay: seed %u, %d stage end(s) (%d cleared, %d lost), %d waves, %d deaths, %lld frames "
        "(%.1f s of play) in %.1f s\n",
        _options.seed, _stagesCleared + _stagesLost, _stagesCleared, _stagesLost, _waves, _deaths, _frames,
        static_cast<double>(_frames) / 60.0, seconds);
    std::printf("start: the battle's first frame %.0f ms after the run began (frame %lld)\n", _firstBattleFrameMs,
                _firstBattleFrame);
    std::printf("reached: area %d stage %d wave %d (highest %d-%d-%d); money %d; game overs %d; deck %s\n",
                IntAt(doc, "_battleSaveData", "_currentAreaId"), IntAt(doc, "_battleSaveData", "_currentStageId"),
                IntAt(doc, "_battleSaveData", "_currentWaveNo"), IntAt(doc, "_recordSaveData", "_highestAreaId"),
                IntAt(doc, "_recordSaveData", "_highestStageId"), IntAt(doc, "_recordSaveData", "_highestWaveNo"),
                IntAt(doc, "_commonSaveData", "_ownMoney"), IntAt(doc, "_recordSaveData", "_gameOverCount"),
                DeckText(doc).c_str());
    std::printf(
        "bot: %d taps, %d cards picked, %d merge drags, %d level-ups, %d ads, %d cards kept, card book %d, "
        "settings %d\n",
        bot.taps, bot.cardsPicked, bot.mergeDrags, bot.levelUpsBought, bot.adsWatched, bot.cardsKept,
        bot.cardBookOpened, bot.settingsOpened);
    // With a single sample, first and last are the same one and each pair shows equal values.
    if (!_samples.empty()) {
        const Sample& first = _samples.front();
        const Sample& last = _samples.back();
        std::printf(
            "counts at the first and last scene start: deck %lld -> %lld cards, objects %lld -> %lld, subscriptions "
            "%lld -> %lld, tasks %lld -> %lld, RSS %.1f -> %.1f MiB; save checked %d time(s)\n",
            first.deck, last.deck, first.objects, last.objects, first.subscriptions, last.subscriptions, first.tasks,
            last.tasks, static_cast<double>(first.rss) / 1048576.0, static_cast<double>(last.rss) / 1048576.0,
            _saveChecks);
    }
    // When this environment variable names a file, all samples are written there as CSV, one row
    // per scene start, whether or not `soak` is set.
    if (const char* csv = std::getenv("AUTOPLAY_SAMPLES")) {
        std::ofstream out(csv);
        out << "waves,deck,objects,subscriptions,tasks,rss,heap\n";
        for (const Sample& x : _samples)
            out << x.waves << ',' << x.deck << ',' << x.objects << ',' << x.subscriptions << ',' << x.tasks << ','
                << x.rss << ',' << x.heap << '\n';
    }
    // Only the kept lines; the full number is in the failure that Execute added.
    for (const std::string& line : _errors.First()) std::printf("error line: %s\n", line.c_str());
    for (const std::string& failure : _failures) std::printf("FAILED: %s\n", failure.c_str());
    std::printf("autoplay %s\n", _failures.empty() ? "passed" : "failed");
    std::fflush(stdout);
}

}  // namespace

// The run lives on this stack frame, so it is destroyed before the caller's options can go, and
// what it measured remains in the caller's frameCosts.
int RunAutoplay(const RunOptions& options) {
    Run run(options);
    return run.Execute();
}

}  // namespace Autoplay
