// The engine's hot paths of a busy battle frame, each next to a reference measured in the same run, and a line
// per path saying whether its goal holds. Its own executable: it counts allocations with a global operator new.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reactive/Subject.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/CountingOperatorNew.h"

using namespace Engine;
namespace Alloc = Testing::AllocationCounter;

namespace {

// A fixed step: each iteration advances the same 16.7 ms of game time however fast the machine
// runs, so tweens progress equally in every run.
constexpr double kFrame = 1.0 / 60.0;

// Raises the console threshold to Error, so that lesser messages neither mix with the results
// table nor add console output to the timed loops.
void Quiet() {
    Log::SetConsoleLevel(LogLevel::Error);
}

// Allocations per `per` over the timed loop (the counter runs only while timing does).
void CountAllocations(benchmark::State& state, long allocations, double per) {
    // The caller's `per` is iterations times items per iteration. With 1,000 frames of 100 scopes,
    // 100 allocations in total give 100 / 100,000 = 0.001 per item.
    state.counters["allocs/item"] = benchmark::Counter(static_cast<double>(allocations) / per);
}

// ---- dispose N subscriptions of one subject

void BM_DisposeSubscriptions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<DisposablePtr> subs;
    subs.reserve(static_cast<size_t>(n));
    long sink = 0;
    for (auto _ : state) {
        // Disposing uses the subscriptions up, so each iteration needs a fresh set. Building and
        // tearing down happen with the clock paused, which leaves only the Dispose loop in the
        // figure.
        state.PauseTiming();
        auto subject = std::make_unique<Subject<int>>();
        for (int i = 0; i < n; ++i) subs.push_back(subject->Subscribe([&sink](const int& v) { sink += v; }));
        state.ResumeTiming();
        // Disposed in the order they were made. The 1,000 and 10,000 sizes run the same loop, and
        // PrintVerdicts compares their cost per item to see whether it grows with the number of
        // subscribers.
        for (auto& s : subs) s->Dispose();
        state.PauseTiming();
        subs.clear();
        subject.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    // Makes the report show subscriptions per second next to the time of the whole batch.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DisposeSubscriptions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same steps as BM_DisposeSubscriptions with the same pauses. Keep the two in step, because
// the verdict compares their times directly.
void BM_DisposeSubscriptionsSignals2(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<boost::signals2::connection> connections;
    connections.reserve(static_cast<size_t>(n));
    long sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto signal = std::make_unique<boost::signals2::signal<void(int)>>();
        for (int i = 0; i < n; ++i) connections.push_back(signal->connect([&sink](int v) { sink += v; }));
        state.ResumeTiming();
        for (auto& c : connections) c.disconnect();
        state.PauseTiming();
        connections.clear();
        signal.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DisposeSubscriptionsSignals2)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Emission, to show the removal work costs it nothing: one value to `n` subscribers.
void BM_Emit(benchmark::State& state) {
    // Subject and subscribers are set up once, outside the loop, so an iteration is a single
    // OnNext. The value changes each time and the subscribers add it to `sink`, which is consumed
    // at the end so that the additions cannot be optimized away.
    Subject<int> subject;
    long sink = 0;
    std::vector<DisposablePtr> subs;
    for (int i = 0; i < state.range(0); ++i) subs.push_back(subject.Subscribe([&sink](const int& v) { sink += v; }));
    int v = 0;
    for (auto _ : state) subject.OnNext(++v);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Emit)->Arg(1)->Arg(64);

void BM_EmitSignals2(benchmark::State& state) {
    boost::signals2::signal<void(int)> signal;
    long sink = 0;
    // The returned connection can be dropped: a plain Signals2 connection does not disconnect when
    // it is destroyed, so the slots stay connected for the whole run.
    for (int i = 0; i < state.range(0); ++i) signal.connect([&sink](int v) { sink += v; });
    int v = 0;
    for (auto _ : state) signal(++v);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_EmitSignals2)->Arg(1)->Arg(64);

// ---- destroy 100 updating objects per frame among 10,000

class Updater : public Component {
public:
    // The smallest update that still has an effect: DoNotOptimize keeps the increment, so the
    // frame's cost is the engine's work of reaching each object.
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

// Updating objects under 100 parents (a battle keeps enemies, attacks and effects under a few roots each).
struct Crowd {
    std::vector<Transform*> parents;
    std::vector<GameObject*> members;
    explicit Crowd(int n) {
        // Parents come first because Spawn indexes them. Member i goes under parent i % 100, so
        // member 205 hangs under parent 5 and 10,000 members make 100 per parent.
        for (int i = 0; i < 100; ++i) parents.push_back(GameObject::Create("Root")->GetTransform());
        for (int i = 0; i < n; ++i) members.push_back(Spawn(i));
    }
    // Also used for replacements. Called with the index of the destroyed member, it puts the new
    // one under the same parent, so the shape of the crowd stays constant over the run.
    GameObject* Spawn(size_t i) {
        GameObject* go = GameObject::Create("Member", parents[i % parents.size()]);
        go->AddComponent<Updater>();
        return go;
    }
};

// A frame of 10,000 updating objects with nothing destroyed: the reference.
void BM_FrameOfTenThousandUpdaters(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    Crowd crowd(10000);
    // The first frame after creation also runs the Starts of the new components; doing it here
    // leaves only steady frames in the timing.
    runtime.Step(kFrame);
    for (auto _ : state) runtime.Step(kFrame);
}
// Both frames are timed in several rounds and the verdict takes each one's best: a verdict on their difference
// must not turn on a moment of noise in one of them.
BENCHMARK(BM_FrameOfTenThousandUpdaters)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same frame with 100 of them destroyed (spread over the list); replacements are made outside the timing.
void BM_FrameDestroyingHundredOfTenThousand(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    Crowd crowd(10000);
    runtime.Step(kFrame);
    // Kept across iterations, so each frame goes on where the last one stopped instead of
    // destroying the same positions again.
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            // 97 shares no factor with 10,000, so the 100 picks of a frame are distinct and an
            // index returns only after 10,000 picks, or 100 frames. The first frame takes 97, 194
            // and so on up to 9700, and the second starts at 9797.
            next = (next + 97) % crowd.members.size();
            Object::Destroy(crowd.members[next]);
            // Marks the slot for the refill below and drops the pointer, which must not be used
            // once its object is destroyed.
            crowd.members[next] = nullptr;
        }
        runtime.Step(kFrame);
        state.PauseTiming();
        // Every slot is filled again before the next timed frame, so Destroy never meets a null
        // entry and each frame starts with 10,000 members.
        for (size_t i = 0; i < crowd.members.size(); ++i)
            if (!crowd.members[i]) crowd.members[i] = crowd.Spawn(i);
        runtime.Step(0.0);  // their Starts, outside the timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameDestroyingHundredOfTenThousand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- ticking DI scopes

class Ticker : public ITickable {
public:
    // The same minimal body as in the plain loop below, which uses this class too; the two
    // benchmarks differ only in how Tick is reached.
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

void BM_FrameOfHundredTickingScopes(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    std::vector<std::shared_ptr<Container>> scopes;
    for (int i = 0; i < 100; ++i) {
        // A builder per scope: each container owns one entry point, so a frame ticks 100
        // containers with one Ticker each and not one container with 100.
        ContainerBuilder b;
        b.RegisterEntryPoint<Ticker>();
        scopes.push_back(Container::Create(std::move(b)));
    }
    // One frame before counting, so that what the scopes allocate on their first frame stays out
    // of the steady figure.
    runtime.Step(kFrame);
    Alloc::Start();
    for (auto _ : state) runtime.Step(kFrame);
    CountAllocations(state, Alloc::Stop(), static_cast<double>(state.iterations()) * 100);
    // Ends the scopes while the runtime they tick in is still alive, and after the counter has
    // stopped.
    for (auto& s : scopes) s->Dispose();
}
BENCHMARK(BM_FrameOfHundredTickingScopes)->Unit(benchmark::kMicrosecond);

// Reference: an empty frame plus a plain loop over 100 tickers.
void BM_PlainLoopOfHundredTickers(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    std::vector<std::unique_ptr<ITickable>> tickers;
    // Held through the interface, so Tick is called through a base pointer here as well.
    for (int i = 0; i < 100; ++i) tickers.push_back(std::make_unique<Ticker>());
    for (auto _ : state) {
        // The empty frame is part of the reference, so the difference to
        // BM_FrameOfHundredTickingScopes is the cost of the scopes and not of the frame around
        // them.
        runtime.Step(kFrame);
        for (auto& t : tickers) t->Tick();
    }
}
BENCHMARK(BM_PlainLoopOfHundredTickers)->Unit(benchmark::kMicrosecond);

// ---- tweens

std::vector<Transform*> Targets(int n) {
    std::vector<Transform*> out;
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("Target")->GetTransform());
    return out;
}

void BM_FrameOfThreeHundredTweens(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    // The loops repeat without end. Played once, a tween of 0.5 s would be over after 30 frames of
    // 1/60 s, and the remaining iterations would time a frame without tweens.
    for (Transform* t : Targets(300)) Tweens::LocalMoveX(t, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    runtime.Step(kFrame);
    Alloc::Start();
    for (auto _ : state) runtime.Step(kFrame);
    CountAllocations(state, Alloc::Stop(), static_cast<double>(state.iterations()) * 300);
}
BENCHMARK(BM_FrameOfThreeHundredTweens)->Unit(benchmark::kMicrosecond);

// Reference: an empty frame plus a plain loop easing 300 positions.
void BM_PlainLoopOfThreeHundredEasedMoves(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    std::vector<Transform*> targets = Targets(300);
    float t = 0.0f;
    for (auto _ : state) {
        runtime.Step(kFrame);
        // Matches the pace of the tweens above: 0.5 s is 30 frames, so each frame moves on by 1/30
        // and starts again after passing 1.
        t = t > 1.0f ? 0.0f : t + 1.0f / 30.0f;
        // Evaluated once per frame and shared by the 300 targets, which leaves one position write
        // per target in the inner loop.
        const float e = Easing::Evaluate(Easing::kDefault, t);
        for (Transform* x : targets) x->SetLocalPosition({e, 0, 0});
    }
}
BENCHMARK(BM_PlainLoopOfThreeHundredEasedMoves)->Unit(benchmark::kMicrosecond);

// A burst of 100 short tweens made and finished each frame (damage numbers, coins): allocations per tween.
void BM_FrameMakingHundredShortTweens(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    std::vector<Transform*> targets = Targets(100);
    auto burst = [&] {
        // 0.01 s is shorter than the frame of about 0.0167 s, so every tween made here reaches its
        // end in the Step that follows and the next burst finds none still running.
        for (Transform* t : targets) Tweens::LocalMoveY(t, 1.0f, 0.01f);
        runtime.Step(kFrame);
    };
    // Three bursts before counting let the tween storage reach its working size; the verdict is
    // about the steady state and not about the first use.
    for (int i = 0; i < 3; ++i) burst();
    Alloc::Start();
    for (auto _ : state) burst();
    CountAllocations(state, Alloc::Stop(), static_cast<double>(state.iterations()) * 100);
}
BENCHMARK(BM_FrameMakingHundredShortTweens)->Unit(benchmark::kMicrosecond);

// Killing the tweens of one target among 300 running ones, and starting it again.
void BM_KillTargetAmongThreeHundred(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    std::vector<Transform*> targets = Targets(300);
    // 100 s is 6,000 frames. The loop steps one frame per 300 iterations and restarts each target
    // once in that round, so no tween gets near its end and Kill has a running one to find.
    for (Transform* t : targets) Tweens::LocalMoveX(t, 1.0f, 100.0f);
    runtime.Step(kFrame);
    size_t i = 0;
    Alloc::Start();
    for (auto _ : state) {
        i = (i + 1) % targets.size();
        // The result is consumed so that the call counts as used. Kill and restart are timed
        // together, which keeps 300 tweens running; the figure is therefore for the pair.
        benchmark::DoNotOptimize(Tweens::Kill(targets[i]));
        Tweens::LocalMoveX(targets[i], 1.0f, 100.0f);
        // The index returns to 0 once in 300 iterations, so one frame is spread over 300 kills in
        // the time per iteration.
        if (i == 0) runtime.Step(kFrame);  // drops the killed ones now and then
    }
    CountAllocations(state, Alloc::Stop(), static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KillTargetAmongThreeHundred);

// ---- canvas layout

struct TestCanvas {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    explicit TestCanvas(int elements) {
        // Canvas and column are the first two elements, which is why `made` starts at 2 below.
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* column = GameObject::CreateUI("Column", canvas->GetTransform());
        column->AddComponent<VerticalLayoutGroup>();
        // The column's height follows its rows, so the layout has to work from the cells up to the
        // column and not just divide a fixed size.
        column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        GameObject* row = nullptr;
        // A full row adds 11, itself and ten cells. For 300, 27 full rows bring the count from 2
        // to 299, and the last pass adds a 28th row with one cell. The first pass has i = 0 and so
        // makes a row before `row` is used.
        for (int i = 0, made = 2; made < elements; ++i) {
            if (i % 10 == 0) {
                row = GameObject::CreateUI("Row", column->GetTransform());
                row->AddComponent<HorizontalLayoutGroup>();
                ++made;
            }
            GameObject* cell = GameObject::CreateUI("Cell", row->GetTransform());
            // Cells 0 and 5 of a row are texts and the others images: two texts and eight images
            // in a full row.
            if (i % 5 == 0)
                cell->AddComponent<Text>()->SetText("Label");
            else
                cell->AddComponent<Image>();
            ++made;
        }
    }
};

// A canvas of 300 elements where nothing changed: what the layout pass costs each frame.
void BM_UnchangedCanvasOfThreeHundred(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    TestCanvas canvas(300);
    UiSystem& ui = runtime.GetService<UiSystem>();
    // Two frames let the layout of the new canvas settle, so that the timed calls find nothing
    // left to do.
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    Alloc::Start();
    // Called directly and not through Step, so the figure has the canvas update alone. The goal of
    // 5 us would be hard to read inside a whole frame.
    for (auto _ : state) ui.UpdateCanvases();
    CountAllocations(state, Alloc::Stop(), static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UnchangedCanvasOfThreeHundred)->Unit(benchmark::kMicrosecond);

// Reference: the full layout pass over the same canvas (what every frame did twice before).
void BM_FullLayoutOfThreeHundred(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    TestCanvas canvas(300);
    UiSystem& ui = runtime.GetService<UiSystem>();
    runtime.Step(kFrame);
    // Runs the layout itself on each iteration although nothing changed, which shows what the
    // unchanged path saves.
    for (auto _ : state) ui.RunLayout(nullptr);
}
BENCHMARK(BM_FullLayoutOfThreeHundred)->Unit(benchmark::kMicrosecond);

// ---- triggers

class Hits : public Component, public ITriggerListener2D {
public:
    long stays = 0;
    // The cheapest possible listener, so that the step's time includes delivering the trigger
    // calls but next to nothing spent in them.
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// A battle-like layout of `n` colliders on a 5.6 x 10 portrait field: one enemy in ten (bodies of half a unit
// spread over the upper half), one enemy projectile in ten coming down, and the rest player attacks flying up
// from the player, all moving each step. As in the game, attacks meet enemies and projectiles, projectiles meet
// the player; nothing else meets.
struct Battlefield {
    static constexpr int kEnemy = 8, kAttack = 9, kProjectile = 10, kPlayer = 11;
    struct Body {
        Transform* transform;
        Vector3 velocity;
    };
    std::vector<Body> bodies;
    // A fixed seed gives the same positions and velocities on every construction, so runs can be
    // compared and both trigger benchmarks start from the same field. Adding or reordering a draw
    // below changes the whole layout.
    RandomGenerator rng{7};
    explicit Battlefield(int n) {
        Physics2DWorld& world = Physics2DWorld::Get();
        // Closes every pair that involves one of the four layers, then opens the three that may
        // meet. The order matters: closing last would shut those three again and the step would
        // find no contacts.
        for (int a = kEnemy; a <= kPlayer; ++a)
            for (int b = 0; b < 32; ++b) world.IgnoreLayerCollision(a, b, true);
        world.IgnoreLayerCollision(kAttack, kEnemy, false);
        world.IgnoreLayerCollision(kAttack, kProjectile, false);
        world.IgnoreLayerCollision(kProjectile, kPlayer, false);
        GameObject* player = GameObject::Create("Player");
        player->SetLayer(kPlayer);
        player->GetTransform()->SetPosition({0.0f, -4.5f, 0.0f});
        player->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        // Starts at 1 because the player is one of the `n`. For 1,000 that makes 99 enemies (i =
        // 10 to 990), 100 projectiles (i = 1 to 991), 800 attacks and the player.
        for (int i = 1; i < n; ++i) {
            GameObject* go = GameObject::Create("Body");
            const int kind = i % 10;  // 0: an enemy, 1: a projectile, else an attack
            const int layer = kind == 0 ? kEnemy : kind == 1 ? kProjectile : kAttack;
            const float x = rng.Range(-2.5f, 2.5f);
            const float y = layer == kEnemy ? rng.Range(0.0f, 5.0f) : rng.Range(-5.0f, 5.0f);
            go->SetLayer(layer);
            go->GetTransform()->SetPosition({x, y, 0.0f});
            if (layer == kEnemy)
                go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
            else
                go->AddComponent<CircleCollider2D>()->SetRadius(layer == kAttack ? 0.12f : 0.08f);
            go->AddComponent<Hits>();
            const Vector3 v = layer == kEnemy    ? Vector3{0, -0.3f, 0}
                              : layer == kAttack ? Vector3{rng.Range(-1.0f, 1.0f), 6.0f, 0}
                                                 : Vector3{0, -3.0f, 0};
            bodies.push_back({go->GetTransform(), v});
        }
    }
    void Move(float dt) {
        for (Body& b : bodies) {
            Vector3 p = b.transform->LocalPosition() + b.velocity * dt;
            // Leaving at the top or bottom brings a body back at the other end, so the field keeps
            // its density however many steps run. An attack at y = 4.95 moves 6.0 * 0.02 = 0.12 to
            // 5.07 and continues at -4.93.
            if (p.y > 5.0f) p.y -= 10.0f;
            if (p.y < -5.0f) p.y += 10.0f;
            b.transform->SetLocalPosition(p);
        }
    }
};

void BM_TriggerStepBattleLayout(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    Battlefield field(static_cast<int>(state.range(0)));
    Physics2DWorld& world = Physics2DWorld::Get();
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Moved with the clock paused, so writing the transforms is not timed. Each step still
        // sees changed positions and cannot profit from a field at rest.
        field.Move(0.02f);
        state.ResumeTiming();
        // Steps the physics world alone, without the rest of a frame.
        world.Step();
        contacts += world.ContactCount();
    }
    // Shows how much the layout really meets; a fast step with hardly any contacts would say
    // little.
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
}
BENCHMARK(BM_TriggerStepBattleLayout)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Reference: every pair's bounds compared in a plain loop over a flat array (what a naive broad phase costs).
void BM_PlainLoopAllPairsBounds(benchmark::State& state) {
    Quiet();
    Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    Battlefield field(n);
    std::vector<Vector2> lo, hi;
    for (const auto& b : field.bodies) {
        const Vector3 p = b.transform->Position();
        lo.push_back({p.x - 0.25f, p.y - 0.25f});
        hi.push_back({p.x + 0.25f, p.y + 0.25f});
    }
    for (auto _ : state) {
        long pairs = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                pairs += lo[j].x < hi[i].x && lo[i].x < hi[j].x && lo[j].y < hi[i].y && lo[i].y < hi[j].y;
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_PlainLoopAllPairsBounds)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ---- the stand-ins' call log

// A stand-in called every frame for 600,000 frames: the log's calls kept, and allocations per call.
void BM_CallLogOfSixHundredThousandFrames(benchmark::State& state) {
    Quiet();
    size_t kept = 0;
    long allocations = 0;
    for (auto _ : state) {
        // A new log per iteration, so every round goes through growth and steady state again.
        Sdk::SdkCallLog log;
        // The first 60,000 calls fill the log outside the count. What is counted is the 540,000
        // calls after them, when a bounded log should reuse what it holds.
        for (int i = 0; i < 60000; ++i) log.Record("CaptureFrameTimings");
        Alloc::Start();
        for (int i = 60000; i < 600000; ++i) log.Record("CaptureFrameTimings");
        allocations += Alloc::Stop();
        kept = log.Calls().size();
    }
    state.counters["calls kept"] = static_cast<double>(kept);
    // Summed over the rounds: with 3 iterations the divisor is 3 * 540,000 = 1,620,000 calls.
    CountAllocations(state, allocations, static_cast<double>(state.iterations()) * 540000);
}
// The fixed iteration count becomes part of the name as "/iterations:3", just as Repetitions(5)
// adds "/repeats:5". PrintVerdicts looks results up by these full names, so change both together.
BENCHMARK(BM_CallLogOfSixHundredThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- verdicts

struct Result {
    double microseconds = 0;  // per iteration
    std::map<std::string, double> counters;
};

// Prints the usual table and also keeps the figures by benchmark name, so that main can judge them
// after all benchmarks have run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, Result> results;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Repeated benchmarks also report aggregates such as mean and deviation; those are not
            // timings of a round and must not compete for the best one. Failed runs have no usable
            // figure.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            Result res;
            // The adjusted time is in the unit the benchmark chose, so it is divided back to
            // seconds and scaled to microseconds: 2.5 in ms becomes 2.5 * 1,000,000 / 1,000 =
            // 2,500. The goals can then share one unit.
            res.microseconds = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                               benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [name, c] : r.counters) res.counters[name] = c.value;
            // A benchmark timed in rounds keeps its best round.
            auto it = results.find(r.benchmark_name());
            // The whole result is replaced, so the counters kept belong to the round whose time is
            // kept.
            if (it == results.end() || res.microseconds < it->second.microseconds) results[r.benchmark_name()] = res;
        }
    }
};

void Verdict(const char* row, bool holds, const std::string& figures) {
    std::printf("%-58s %-5s %s\n", row, holds ? "holds" : "FAILS", figures.c_str());
}

// Always passes three doubles; printf ignores arguments the format does not use. The format may
// therefore hold at most three conversions, all for doubles, and text beyond 255 characters is
// cut.
std::string Fmt(const char* format, double a, double b = 0, double c = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

void PrintVerdicts(const std::map<std::string, Result>& r) {
    // -1 means that no such result exists, a value no real time can have. The blocks below test
    // for it, so a filtered run prints no verdict for a path that was not measured.
    auto us = [&](const std::string& name) { return r.count(name) ? r.at(name).microseconds : -1.0; };
    auto counter = [&](const std::string& name, const std::string& c) {
        // A missing counter also gives -1, so a goal of exactly 0 allocations does not hold by
        // default when nothing was counted.
        return r.count(name) && r.at(name).counters.count(c) ? r.at(name).counters.at(c) : -1.0;
    };
    std::printf("\n%-58s %-5s %s\n", "goal", "", "figure (reference)");
    if (us("BM_DisposeSubscriptions/10000") >= 0) {
        const double ours = us("BM_DisposeSubscriptions/10000"), boost = us("BM_DisposeSubscriptionsSignals2/10000");
        // Compares the cost per item at both sizes. With 20 us for 1,000 (0.020 each) and 300 us
        // for 10,000 (0.030 each), 0.030 <= 0.040 holds. A removal that searched the whole list
        // would cost about ten times as much each and fail; the factor 2 leaves room for cache
        // effects.
        const double perSmall = us("BM_DisposeSubscriptions/1000") / 1000, perLarge = ours / 10000;
        Verdict("dispose 10,000 subscriptions at least as fast as Signals2", ours <= boost,
                Fmt("%.0f us (Boost.Signals2 %.0f us)", ours, boost));
        Verdict("dispose costs O(1) each (per item at 10,000 vs 1,000)", perLarge <= 2.0 * perSmall,
                Fmt("%.1f ns vs %.1f ns", perLarge * 1000, perSmall * 1000));
    }
    for (const char* n : {"1", "64"}) {
        const std::string ours = std::string("BM_Emit/") + n, boost = std::string("BM_EmitSignals2/") + n;
        if (us(ours) < 0) continue;
        // The joined string is a temporary that lives until the call returns, so passing its
        // c_str() is valid. The last figure is the ratio: 50 ns against 200 ns prints 4.0x.
        Verdict(
            (std::string("emission to ") + n + " stays faster than Signals2").c_str(), us(ours) < us(boost),
            Fmt("%.1f ns (Boost.Signals2 %.1f ns, %.1fx)", us(ours) * 1000, us(boost) * 1000, us(boost) / us(ours)));
    }
    if (us("BM_FrameDestroyingHundredOfTenThousand/repeats:5") >= 0) {
        // Only the difference is judged: a churn frame of 480 us against 420 us costs 60 us for
        // the 100 destroys, under the limit of 100.
        const double churn = us("BM_FrameDestroyingHundredOfTenThousand/repeats:5"),
                     base = us("BM_FrameOfTenThousandUpdaters/repeats:5");
        Verdict("destroy 100 updating objects among 10,000: under 0.1 ms", churn - base < 100.0,
                Fmt("%.1f us (frame %.0f us, without destroys %.0f us)", churn - base, churn, base));
    }
    if (us("BM_FrameOfHundredTickingScopes") >= 0) {
        const double a = counter("BM_FrameOfHundredTickingScopes", "allocs/item");
        // The comparison is exact on purpose, since no allocations divide to exactly 0. One
        // allocation in 1,000 frames of 100 scopes is 0.00001, which prints as 0.000 and still
        // fails.
        Verdict("a ticking DI scope allocates nothing per frame", a == 0.0,
                Fmt("%.3f allocs/scope/frame, %.1f us (plain loop %.1f us)", a, us("BM_FrameOfHundredTickingScopes"),
                    us("BM_PlainLoopOfHundredTickers")));
    }
    if (us("BM_FrameOfThreeHundredTweens") >= 0) {
        const double a = counter("BM_FrameOfThreeHundredTweens", "allocs/item");
        Verdict("300 running tweens: no per-frame allocation", a == 0.0,
                Fmt("%.3f allocs/tween/frame, %.1f us (plain loop %.1f us)", a, us("BM_FrameOfThreeHundredTweens"),
                    us("BM_PlainLoopOfThreeHundredEasedMoves")));
        const double made = counter("BM_FrameMakingHundredShortTweens", "allocs/item");
        Verdict("pooled tweens: no allocation per tween in steady state", made == 0.0, Fmt("%.3f allocs/tween", made));
        const double kill = counter("BM_KillTargetAmongThreeHundred", "allocs/item");
        Verdict("KillTarget (and restart) allocates nothing", kill == 0.0,
                Fmt("%.3f allocs/kill, %.2f us", kill, us("BM_KillTargetAmongThreeHundred")));
    }
    if (us("BM_UnchangedCanvasOfThreeHundred") >= 0) {
        const double a = us("BM_UnchangedCanvasOfThreeHundred");
        Verdict("an unchanged canvas of 300 elements: under 5 us", a < 5.0,
                Fmt("%.2f us, %.0f allocs (full layout pass %.0f us)", a,
                    counter("BM_UnchangedCanvasOfThreeHundred", "allocs/item"), us("BM_FullLayoutOfThreeHundred")));
    }
    if (us("BM_TriggerStepBattleLayout/1000") >= 0) {
        const double a = us("BM_TriggerStepBattleLayout/1000");
        Verdict("1,000 colliders of a battle layout: under 0.5 ms per step", a < 500.0,
                Fmt("%.0f us (all pairs in a plain loop %.0f us)", a, us("BM_PlainLoopAllPairsBounds/1000")));
    }
    if (us("BM_CallLogOfSixHundredThousandFrames/iterations:3") >= 0) {
        const double kept = counter("BM_CallLogOfSixHundredThousandFrames/iterations:3", "calls kept");
        const double a = counter("BM_CallLogOfSixHundredThousandFrames/iterations:3", "allocs/item");
        // Needs both halves: a log that dropped calls but allocated for each would stay bounded
        // and fail, as would one that grew past KeptCalls.
        Verdict("the call log stays bounded and reuses its memory", kept <= Sdk::SdkCallLog::KeptCalls && a == 0.0,
                Fmt("%.0f calls kept after 600,000, %.3f allocs/call", kept, a));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so what remains is unknown and ends the program
    // before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Comes after all runs, since a verdict needs a path and its reference. The exit code does not
    // depend on the verdicts; they are told only in the printed lines.
    PrintVerdicts(reporter.results);
    benchmark::Shutdown();
    return 0;
}
