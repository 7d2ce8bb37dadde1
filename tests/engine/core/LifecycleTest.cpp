/*
 * Runs the engine frame by frame and checks which component callbacks come, when and in what
 * order. Recorders append their tag and the callback to one global list; Take empties it, so an
 * expectation covers just what happened since the list was last emptied. The later tests bring
 * small components of their own for update order, asking ahead, exceptions, pausing and memory. A
 * plain Destroy lands at the end of a frame, whereas DestroyImmediate and unloading a scene act at
 * once, and the tests rely on that difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Application.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Global and not kept in the recorder, so that the last events of a destroyed component can still
// be read after it is gone.
std::vector<std::string> g_lifecycleEvents;

class LifecycleRecorder : public Component {
public:
    std::string tag;
    void Awake() override { g_lifecycleEvents.push_back(tag + ".Awake"); }
    void OnEnable() override { g_lifecycleEvents.push_back(tag + ".OnEnable"); }
    void Start() override { g_lifecycleEvents.push_back(tag + ".Start"); }
    void Update() override { g_lifecycleEvents.push_back(tag + ".Update"); }
    void LateUpdate() override { g_lifecycleEvents.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { g_lifecycleEvents.push_back(tag + ".FixedUpdate"); }
    void OnDisable() override { g_lifecycleEvents.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_lifecycleEvents.push_back(tag + ".OnDestroy"); }
};

// A coroutine, so a test can hold the Task, start it itself and ask between frames whether it is
// done. The delay counts unscaled time.
Task<void> WaitUnscaled(double seconds) {
    auto wait = Async::Delay(seconds, DelayType::Unscaled);
    co_await wait;
}

// On a live object Awake and OnEnable have already run inside AddComponent, before the tag is set,
// and are recorded as ".Awake" and ".OnEnable". Tests that compare the list exactly discard those
// first; on an object that cannot wake yet the tag is there in time.
LifecycleRecorder* AddRecorder(GameObject* go, std::string tag) {
    auto* r = go->AddComponent<LifecycleRecorder>();
    r->tag = std::move(tag);
    return r;
}

class LifecycleTest : public Testing::EngineFixture {
protected:
    // Each test gets a new fixture object but the list is global, so events of an earlier test
    // would otherwise leak into this one.
    LifecycleTest() { g_lifecycleEvents.clear(); }
    std::vector<std::string> Take() {
        auto e = g_lifecycleEvents;
        g_lifecycleEvents.clear();
        return e;
    }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, LoadedSceneWakesEverythingBeforeAnyStart) {
    Scene* scene = runtime->CreateScene("Level", /*running=*/false);
    // GameObject::Create puts objects in the active scene, so this must come before they are made.
    runtime->SetActiveScene(scene);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    AddRecorder(a, "a");
    AddRecorder(b, "b");
    EXPECT_TRUE(Take().empty()) << "a scene being built must not wake its objects";

    runtime->StartScene(scene);
    // Awake and OnEnable run as a pair for each object, parent before child. Start is missing
    // because it waits for the first frame.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    // 1/60 s frames: the first fixed step of 0.02 s falls in the second frame.
    Frames(1);
    // A phase is finished for both components before the next begins: no Update runs until both
    // have started.
    EXPECT_EQ(Take(), (Events{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Two frames make 0.0333 s, enough for one fixed step of 0.02 s and too little for a second at
    // 0.04 s. Start does not come again.
    Frames(1);
    EXPECT_EQ(Take(),
              (Events{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FramePhasesRunInTheDocumentedOrder) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(go, "c");
    const FramePhase phases[] = {FramePhase::Input, FramePhase::FixedStep, FramePhase::FrameUpdate,
                                 FramePhase::Tween, FramePhase::Animation, FramePhase::EndOfFrame,
                                 FramePhase::Render};
    const char* names[] = {"Input", "FixedStep", "FrameUpdate", "Tween", "Animation", "EndOfFrame", "Render"};
    // The two arrays are matched by index, so their order must agree. Each hook holds its own copy
    // of the name pointer; as the expected list shows, it runs after the component callbacks of
    // its phase.
    for (int i = 0; i < 7; ++i) runtime->AddHook(phases[i], [n = names[i]] { g_lifecycleEvents.push_back(n); });
    runtime->AddHook(FramePhase::Render, [go] {
        // Still valid here: the destroy asked for below only lands after the render.
        g_lifecycleEvents.push_back(go->IsDestroyPending() ? "render-sees-pending" : "render");
    });
    // Gets Start out of the way and brings the clock to 1/60 s, so that the frame recorded next
    // contains a fixed step.
    Frames(1);
    Take();
    // Added after the hook that records "Input", so the destroy is asked for right after that
    // event. The object is then pending for the rest of the frame and still receives its updates.
    runtime->AddHook(FramePhase::Input, [go] { Object::Destroy(go); });
    Frames(1);
    EXPECT_EQ(Take(),
              (Events{"Input", "c.FixedUpdate", "FixedStep", "c.Update", "FrameUpdate", "Tween", "Animation",
                      "c.LateUpdate", "EndOfFrame", "Render", "render-sees-pending", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* go = GameObject::Create("A");
    // Made inactive before the recorder is added, so AddComponent wakes nothing and the tag is set
    // before the first event.
    go->SetActive(false);
    AddRecorder(go, "r");
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable"}));
    // No frame has run while the object was active, so Start is still outstanding through this
    // switching off and on.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Events{"r.OnDisable", "r.OnEnable"}));
    Frames(1);
    // The outstanding Start comes in the first frame with the object active, ahead of that frame's
    // updates.
    EXPECT_EQ(Take().front(), "r.Start");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    LifecycleRecorder* r = AddRecorder(go, "r");
    r->SetEnabled(false);
    // Discards the events of adding and of disabling, so the next Take shows the frame alone.
    Take();
    Frames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    Frames(1);
    const Events e = Take();
    // The two entries are read by index below, so there must be at least two.
    ASSERT_GE(e.size(), 2u);
    // No second Awake: it ran when the component was added and does not depend on enabling.
    EXPECT_EQ(e[0], "r.OnEnable");
    EXPECT_EQ(e[1], "r.Start");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    AddRecorder(b, "b");
    Take();
    a->SetActive(false);
    // The child's own flag stays on; only the combined state, which takes the parents in, turns
    // off. That is enough to disable its components.
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(Take(), (Events{"b.OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    LifecycleRecorder* pr = AddRecorder(parent, "p");
    AddRecorder(child, "c");
    Ref<GameObject> parentRef = parent;
    Ref<LifecycleRecorder> childRecorder = child->GetComponent<LifecycleRecorder>();
    Frames(1);
    Take();

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_EQ(pr->GetGameObject(), parent);
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder.Get(), nullptr);
    EXPECT_THROW(static_cast<void>(childRecorder->tag), MissingReferenceException);
    const Events e = Take();
    // The frame also records updates before the destroy lands, so only the last four events are
    // compared.
    const Events tail(e.end() - 4, e.end());
    // Disabling runs through the whole tree first, parent before child; then the objects are
    // destroyed, child before parent.
    EXPECT_EQ(tail, (Events{"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    EXPECT_EQ(runtime->ActiveScene()->RootCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("A");
    LifecycleRecorder* r = AddRecorder(go, "r");
    Ref<LifecycleRecorder> ref = r;
    Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<LifecycleRecorder>(), nullptr) << "a pending destroy hides the component from lookups";
    Frames(1);
    EXPECT_FALSE(ref);
    // What remains is the Transform that the object was created with.
    EXPECT_EQ(go->ComponentCount(), 1);
    EXPECT_EQ(g_lifecycleEvents.back(), "r.OnDestroy");
}

// Updates in the order the components were enabled; `act` runs in its own Update once.
class Ordered : public Component {
public:
    int id = 0;
    std::vector<int>* log = nullptr;
    std::function<void()> act;
    void Update() override {
        log->push_back(id);
        // The action is taken out before it is called, so it runs once even if it throws, and the
        // next Update finds nothing.
        if (auto f = std::exchange(act, nullptr)) f();
    }
};

// Removals leave holes that the next pass closes while it runs; through that the order stays the order of
// enabling, whatever a component's Update disables (ahead of it or behind it) or enables.
TEST_F(LifecycleTest, UpdatesKeepTheOrderOfEnablingThroughRemovalsAndAdditions) {
    // Hides the fixture's own log inside this test.
    std::vector<int> log;
    std::vector<Ordered*> all;
    // Ids start at 1 while the list starts at 0, so all[1] is component 2 and all[4] is component
    // 5.
    auto make = [&](int id) {
        auto* o = GameObject::Create("O" + std::to_string(id))->AddComponent<Ordered>();
        o->id = id;
        o->log = &log;
        all.push_back(o);
        return o;
    };
    for (int id = 1; id <= 6; ++id) make(id);
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    all[1]->SetEnabled(false);
    // Runs in the Update of component 3. It disables 5 and 1, adds 7 and sends 4 to the end, so
    // this pass gives 1, 3, 6 and the next 3, 6, 7, 4. Adding 7 may move the vector's storage,
    // which is why the elements are fetched by index each time.
    all[2]->act = [&] {
        all[4]->SetEnabled(false);  // ahead of the pass
        all[0]->SetEnabled(false);  // behind it
        make(7);                    // starts next frame
        all[3]->SetEnabled(false);
        all[3]->SetEnabled(true);  // back at the end, after 7
    };
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 6})) << "what joins during a pass waits for the next one";
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{3, 6, 7, 4}));
    // Enabling again does not restore the old places: 1 and 2 join at the end, in the order of
    // these two calls.
    all[0]->SetEnabled(true);
    all[1]->SetEnabled(true);
    Object::Destroy(all[5]->GetGameObject());  // at the end of the next frame
    log.clear();
    Frames(2);
    // The first of the two frames still has 6, as its destroy lands at the end of that frame: 3,
    // 6, 7, 4, 1, 2. The second goes on without it: 3, 7, 4, 1, 2.
    EXPECT_EQ(log, (std::vector<int>{3, 6, 7, 4, 1, 2, 3, 7, 4, 1, 2}));
}

// Logs when the pass asks for its parts and when it updates.
class PartsAsker : public Component {
public:
    int id = 0;
    std::vector<std::string>* log = nullptr;
    std::function<void()> act;
    // The function is const, but the list is reached through a pointer and can still be appended
    // to.
    void PrefetchForFrame() const override { log->push_back("ask" + std::to_string(id)); }
    void Update() override {
        log->push_back("update" + std::to_string(id));
        // Not cleared after the call, so it would run again at the next Update. The test runs a
        // single frame with it set, since a second would use components already destroyed.
        if (act) act();
    }
};

// The pass asks for a component's parts a little ahead of its update; one destroyed at once by an earlier update
// is neither asked nor updated after that (the sanitiser build would catch a call on its freed memory).
TEST_F(LifecycleTest, APassAsksAheadOnlyForComponentsStillThere) {
    std::vector<std::string> events;
    std::vector<PartsAsker*> all;
    for (int id = 1; id <= 8; ++id) {
        auto* c = GameObject::Create("P" + std::to_string(id))->AddComponent<PartsAsker>();
        c->id = id;
        c->log = &events;
        all.push_back(c);
    }
    // A first frame without any action, so the events examined below come from a pass over
    // components that have all started.
    Frames(1);
    events.clear();
    // Four and five sit just ahead of three: one was asked for already, the other not yet.
    all[2]->act = [&] {
        Object::DestroyImmediate(all[3]->GetGameObject());
        Object::DestroyImmediate(all[4]->GetGameObject());
    };
    Frames(1);
    // Gives the place of the first match, or the length of the list when there is none.
    const auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    const auto count = [&](const std::string& e) { return std::count(events.begin(), events.end(), e); };
    // The event is recorded just before the action runs, so whatever stands after this place
    // happened with 4 and 5 already gone.
    const std::ptrdiff_t destroyed = at("update3");
    for (const char* gone : {"4", "5"}) {
        EXPECT_EQ(count(std::string("update") + gone), 0);
        for (size_t i = static_cast<size_t>(destroyed); i < events.size(); ++i)
            EXPECT_NE(events[i], std::string("ask") + gone) << "asked after its end";
    }
    for (const char* live : {"1", "2", "3", "6", "7", "8"}) {
        EXPECT_EQ(count(std::string("update") + live), 1) << live;
        // Being asked ahead is allowed to be left out, for example for those at the very start of
        // a pass, but it must not happen twice.
        EXPECT_LE(count(std::string("ask") + live), 1) << live;
        if (count(std::string("ask") + live) == 1) {
            EXPECT_LT(at(std::string("ask") + live), at(std::string("update") + live)) << live;
        }
    }
    // Without this the checks above would also pass if nothing were ever asked. Component 8 is the
    // last, so the pass has had time to look ahead to it.
    EXPECT_GT(count("ask8"), 0) << "the pass asks ahead at all";
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndOthersStillRun) {
    // Made before the recorder, so the exception is thrown earlier in the same pass and would cut
    // the recorder's Update off if it were not caught for each component.
    GameObject::Create("T")->AddComponent<Thrower>();
    AddRecorder(GameObject::Create("R"), "r");
    Take();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(Take(), (Events{"r.Start", "r.Update", "r.LateUpdate"}));
}

class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        // Only marks the object; it is taken away at the end of the frame, so the lines after this
        // still work on a live one.
        Destroy(GetGameObject());
        // The object and this component stay usable for the rest of the frame.
        GetGameObject()->SetName("still here");
    }
};

TEST_F(LifecycleTest, ObjectDestroyedFromItsOwnUpdateStaysValidUntilFrameEnd) {
    auto* s = GameObject::Create("S")->AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref = s;
    // The object goes at the end of the first frame; the other two would bring up errors from any
    // update still aimed at it.
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachLiveComponents) {
    struct Pausable : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    };
    auto* p = GameObject::Create("P")->AddComponent<Pausable>();
    auto* hidden = GameObject::Create("H")->AddComponent<Pausable>();
    // An inactive object receives neither kind of notice.
    hidden->GetGameObject()->SetActive(false);
    runtime->NotifyApplicationPause(true);
    runtime->NotifyApplicationFocus(false);
    runtime->NotifyApplicationPause(false);
    // The notices arrive during the calls themselves, in the order of the calls, without a frame.
    EXPECT_EQ(p->seen, (std::vector<std::string>{"pause", "blur", "resume"}));
    EXPECT_TRUE(hidden->seen.empty());
}

// A game sent away is suspended, as on a phone: nothing of it runs and no game time passes, whatever runs on
// scaled or unscaled time, until it is shown again.
TEST_F(LifecycleTest, AHiddenApplicationRunsNoFrameUntilItIsShownAgain) {
    struct Counter : Component {
        int updates = 0;
        int fixed = 0;
        void Update() override { ++updates; }
        void FixedUpdate() override { ++fixed; }
    };
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    GameObject* moved = GameObject::Create("Moved");
    // With true the tween runs on unscaled time, so holding back scaled time alone would not stop
    // it.
    Tweens::LocalMoveX(moved->GetTransform(), 10.0f, 1.0f).SetUpdate(true);
    Task<void> wait = WaitUnscaled(0.5);
    wait.Start();
    // Six frames are 0.1 s: the tween of 1 s and the wait of 0.5 s are both under way and
    // unfinished, so any progress while hidden would show.
    Frames(6);
    const int updates = counter->updates;
    const int fixed = counter->fixed;
    const int frame = Time::FrameCount();
    const float time = Time::TimeSinceStart();
    const float unscaled = Time::UnscaledTime();
    const float x = moved->GetTransform()->LocalPosition().x;
    const double real = Time::RealtimeSinceStartup();

    host->SetVisible(false);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    // 300 frames of 1/60 s are 5 s, far longer than the tween and the wait still need.
    Frames(300);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(counter->fixed, fixed);
    EXPECT_EQ(Time::FrameCount(), frame);
    // Compared exactly and without a tolerance, since not even a tiny step may be added.
    EXPECT_EQ(Time::TimeSinceStart(), time);
    EXPECT_EQ(Time::UnscaledTime(), unscaled);
    EXPECT_EQ(moved->GetTransform()->LocalPosition().x, x) << "an unscaled tween stands too";
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_NEAR(Time::RealtimeSinceStartup() - real, 5.0, 1e-6) << "the real clock goes on";

    host->SetVisible(true);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
    // Another 0.5 s, which with the 0.1 s from before makes 0.6 s: enough for the wait, while the
    // tween is still on its way.
    Frames(30);
    // Exactly one update for each frame shown; the 300 hidden ones are not made up for.
    EXPECT_EQ(counter->updates, updates + 30);
    EXPECT_GT(counter->fixed, fixed);
    EXPECT_GT(moved->GetTransform()->LocalPosition().x, x);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjectsAtOnce) {
    Scene* scene = runtime->CreateScene("Level");
    runtime->SetActiveScene(scene);
    // The scene was created running, so the recorder wakes while it is being added; those events
    // are discarded below.
    Ref<LifecycleRecorder> r = AddRecorder(GameObject::Create("A"), "a");
    Take();
    runtime->UnloadScene(scene);
    EXPECT_FALSE(r);
    // No frame has run, so both callbacks came within UnloadScene.
    EXPECT_EQ(Take(), (Events{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(runtime->GetSceneByName("Level"), nullptr);
    EXPECT_FALSE(scene->IsLoaded());
}

TEST_F(LifecycleTest, AnUnloadedScenesMemoryIsReusedInAddressOrderOnceItIsAllBack) {
    if (BlockPool::kPassThrough) GTEST_SKIP() << "the sanitiser build sends every block to the heap";
    Scene* scene = runtime->CreateScene("Level");
    runtime->SetActiveScene(scene);
    constexpr int kObjects = 200;
    std::vector<GameObject*> made;
    for (int i = 0; i < kObjects; ++i) made.push_back(GameObject::Create("O"));
    // Deaths in a random order, as in a fight, stir the pool's lists.
    std::shuffle(made.begin(), made.end(), std::mt19937(3));
    // Half of the objects die one by one in shuffled order and the rest with the scene, so blocks
    // return to the pool by both ways.
    for (int i = 0; i < kObjects / 2; ++i) Object::Destroy(made[static_cast<size_t>(i)]);
    Frames(3);
    runtime->UnloadScene(scene);
    // Memory of destroyed objects is given back a frame or so after they go, so the pool needs
    // these frames before all of it is there. The test itself never asks for the sorting.
    Frames(3);
    std::vector<void*> blocks;
    // Raw blocks of the size of a GameObject come from the same class as the objects did. As many
    // are taken as there were objects, and their addresses must rise from one to the next.
    for (int i = 0; i < kObjects; ++i) blocks.push_back(BlockPool::Allocate(sizeof(GameObject)));
    EXPECT_TRUE(std::is_sorted(blocks.begin(), blocks.end(), std::less<>()));
    // No object was ever constructed in these blocks, so they go back as plain memory under the
    // same size.
    for (void* b : blocks) BlockPool::Free(b, sizeof(GameObject));
}

}  // namespace
