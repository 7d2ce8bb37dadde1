/*
 * Runs 2D colliders through engine frames and checks which trigger callbacks arrive, for whom and
 * in what order. Test objects carry a collider and often a recorder that appends to the shared
 * list g_calls; a test changes the scene, runs a frame and compares the list with exact text. A
 * scenario table covers how contacts begin and end, and later tests change the scene from inside
 * callbacks. The random fields compare the engine's contact count with a plain check of the pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

class TriggerRecorder : public Component, public ITriggerListener2D {
public:
    std::function<void(Collider2D&)> onStay;
    std::function<void(Collider2D&)> onExit;
    void OnTriggerEnter2D(Collider2D& other) override { Note("Enter", other); }
    void OnTriggerStay2D(Collider2D& other) override {
        Note("Stay", other);
        if (onStay) onStay(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        Note("Exit", other);
        if (onExit) onExit(other);
    }

private:
    void Note(const char* what, Collider2D& other) {
        // Reads as listener, event, other: A.Enter(B) is A being told about B. One contact thus
        // leaves two entries, one from each side.
        g_calls.push_back(GetGameObject()->Name() + "." + what + "(" + other.GetGameObject()->Name() + ")");
    }
};

using Calls = std::vector<std::string>;

class TriggerTest : public Testing::EngineFixture {
public:  // the scenario table's steps use the helpers
    TriggerTest() {
        g_calls.clear();
        // The exact lists depend on this: a frame with two steps would repeat the stays, and one
        // with none would send nothing.
        host->SetFrameSeconds(0.02);  // one fixed step per frame
        LayerMask::SetLayerName(8, "Player");
        LayerMask::SetLayerName(9, "Enemy");
    }
    ~TriggerTest() override {
        LayerMask::SetLayerName(8, "");
        LayerMask::SetLayerName(9, "");
    }

    GameObject* Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        // The collider has to be added first: on deactivation it also goes first, while this
        // recorder can still hear the exit.
        go->AddComponent<TriggerRecorder>();
        objects[name] = go;
        return go;
    }
    GameObject* Circle(const std::string& name, Vector3 at, float radius) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        go->AddComponent<TriggerRecorder>();
        objects[name] = go;
        return go;
    }
    // Drops calls left by changes made since the last frame, such as the exits a disabled collider
    // sends at once. After keeps those, because it clears the list before its action.
    Calls Step() {
        g_calls.clear();
        Frames(1);
        Calls out = g_calls;
        g_calls.clear();
        return out;
    }
    // Runs the action, then a frame, and returns every call from the action's start to the frame's end.
    Calls After(const std::function<void()>& action) {
        g_calls.clear();
        action();
        Frames(1);
        Calls out = g_calls;
        g_calls.clear();
        return out;
    }
    void MoveTo(const std::string& name, Vector3 at) { objects.at(name)->GetTransform()->SetPosition(at); }

    // A Ref reads as empty once its object is destroyed, which the scenario cleanup relies on to
    // skip objects already gone.
    std::map<std::string, Ref<GameObject>> objects;
};

// A new contact gets its Stay in the same step as its Enter. Within a pair, the collider made
// first hears first.
const Calls kBoth{"A.Enter(B)", "B.Enter(A)", "A.Stay(B)", "B.Stay(A)"};
const Calls kStay{"A.Stay(B)", "B.Stay(A)"};
const Calls kExit{"A.Exit(B)", "B.Exit(A)"};
const Calls kNone{};

struct Scenario {
    const char* name;
    std::function<void(TriggerTest&)> setup;
    std::vector<std::pair<std::function<void(TriggerTest&)>, Calls>> steps;
};

void Nothing(TriggerTest&) {}

TEST_F(TriggerTest, EnterStayAndExitSequences) {
    const std::vector<Scenario> scenarios = {
        {"overlap begins, persists and ends",
         [](TriggerTest& t) {
             t.Box("A", {0, 0});
             t.Box("B", {5, 0});
         },
         {{Nothing, kNone},
          {[](TriggerTest& t) {
               t.MoveTo("B", {0.5f, 0});
           },
           kBoth},
          {Nothing, kStay},
          {Nothing, kStay},
          {[](TriggerTest& t) {
               t.MoveTo("B", {5, 0});
           },
           kExit},
          {Nothing, kNone}}},
        {"touching edges do not overlap",
         [](TriggerTest& t) {
             t.Box("A", {0, 0});
             // A spans -0.5 to 0.5 and B 0.5 to 1.5, so they share just the edge x = 0.5. At 0.99
             // B starts at 0.49, and that overlap of 0.01 counts.
             t.Box("B", {1, 0});
         },
         {{Nothing, kNone},
          {[](TriggerTest& t) {
               t.MoveTo("B", {0.99f, 0});
           },
           kBoth}}},
        {"a collider disabled and enabled again",
         [](TriggerTest& t) {
             t.Box("A", {0, 0});
             t.Box("B", {0.5f, 0});
         },
         {{Nothing, kBoth},
          {[](TriggerTest& t) { t.objects["B"]->GetComponent<BoxCollider2D>()->SetEnabled(false); }, kExit},
          {Nothing, kNone},
          {[](TriggerTest& t) { t.objects["B"]->GetComponent<BoxCollider2D>()->SetEnabled(true); }, kBoth}}},
        {"an object deactivated",
         [](TriggerTest& t) {
             t.Box("A", {0, 0});
             t.Box("B", {0.5f, 0});
         },
         {{Nothing, kBoth},
          // The collider goes before the listener added after it, so both sides hear the exit.
          {[](TriggerTest& t) { t.objects["B"]->SetActive(false); }, kExit},
          {Nothing, kNone},
          {[](TriggerTest& t) { t.objects["B"]->SetActive(true); }, kBoth}}},
        {"an object destroyed: its last step, then exits at the end of the frame",
         [](TriggerTest& t) {
             t.Box("A", {0, 0});
             t.Box("B", {0.5f, 0});
         },
         {{Nothing, kBoth},
          {[](TriggerTest& t) { Object::Destroy(t.objects["B"].Get()); },
           {"A.Stay(B)", "B.Stay(A)", "A.Exit(B)", "B.Exit(A)"}},
          {Nothing, kNone}}},
        {"layers that do not meet",
         [](TriggerTest& t) {
             t.Box("A", {0, 0})->SetLayer(8);
             t.Box("B", {0.5f, 0})->SetLayer(9);
             // The order of the names does not matter: the rule is set as Player against Enemy and
             // lifted as Enemy against Player. Lifting it starts the contact though neither box
             // has moved.
             EXPECT_TRUE(Physics2D::IgnoreLayerCollision("Player", "Enemy"));
         },
         {{Nothing, kNone},
          {Nothing, kNone},
          {[](TriggerTest&) { Physics2D::IgnoreLayerCollision("Enemy", "Player", false); }, kBoth}}},
        {"circle against a turned box",
         [](TriggerTest& t) {
             t.Box("A", {0, 0}, {2.0f, 0.2f})->GetTransform()->SetEulerAngles({0, 0, 45});
             t.Circle("B", {0.6f, -0.6f}, 0.1f);
         },
         {{Nothing, kNone},
          {[](TriggerTest& t) {
               t.MoveTo("B", {0.6f, 0.6f});
           },
           kBoth},
          {[](TriggerTest& t) {
               // Along the turned box this point is 0.42 from the centre, but across it 0.4 /
               // sqrt(2) = 0.28, more than the half thickness 0.1 plus the radius 0.1. The box's
               // bounds reach 0.78 on both axes, so a check of bounds alone would report a hit.
               t.MoveTo("B", {0.5f, 0.1f});
           },
           kExit}}},  // inside the bounds, off the box
        {"UI objects under a scaled canvas",
         [](TriggerTest& t) {
             GameObject* canvas = GameObject::CreateUI("Canvas");
             // At this scale a card of 100 is about 0.52 wide in the world. Size and position must
             // both be scaled: with an unscaled size the cards would overlap from the start.
             canvas->GetTransform()->SetLocalScale({1.0f / 192, 1.0f / 192, 1});
             for (const char* name : {"A", "B"}) {
                 GameObject* card = GameObject::CreateUI(name, canvas->GetTransform());
                 card->AddComponent<BoxCollider2D>()->SetSize({100, 100});
                 card->AddComponent<TriggerRecorder>();
                 t.objects[name] = card;
             }
             // The half widths add up to 50 + 50 = 100 canvas units, so 150 apart misses and 90
             // meets. Shrinking B to 10 makes the sum 55, and 90 misses again.
             t.objects["B"]->GetRectTransform()->SetAnchoredPosition({150, 0});
         },
         {{Nothing, kNone},
          {[](TriggerTest& t) {
               t.objects["B"]->GetRectTransform()->SetAnchoredPosition({90, 0});
           },
           kBoth},
          {[](TriggerTest& t) {
               t.objects["B"]->GetComponent<BoxCollider2D>()->SetSize({10, 10});
           },
           kExit}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        s.setup(*this);
        for (size_t i = 0; i < s.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(After([&] { s.steps[i].first(*this); }), s.steps[i].second);
        }
        // Destroy takes effect at the end of a frame, so the Frames call below is what removes
        // these objects before the next scenario, and the exits it causes are thrown away. The
        // layer rule is lifted whatever the scenario left behind.
        for (auto& [name, go] : objects)
            if (go) Object::Destroy(go.Get());
        objects.clear();
        Physics2D::IgnoreLayerCollision(8, 9, false);
        Frames(1);
        g_calls.clear();
    }
}

TEST_F(TriggerTest, PairsAreReportedInTheOrderTheCollidersWereMade) {
    Box("A", {0, 0});
    Box("C", {0.2f, 0});
    Box("B", {0.1f, 0});
    // Creation order A, C, B differs from both the names' order and the order along x. Contacts
    // follow it as A-C, A-B, C-B, with the step's enters all sent before its first stay.
    EXPECT_EQ(Step(), (Calls{"A.Enter(C)", "C.Enter(A)", "A.Enter(B)", "B.Enter(A)", "C.Enter(B)", "B.Enter(C)",
                             "A.Stay(C)", "C.Stay(A)", "A.Stay(B)", "B.Stay(A)", "C.Stay(B)", "B.Stay(C)"}));
    EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 3);
}

TEST_F(TriggerTest, ACallbackMayEndContactsAndDestroyObjectsAtOnce) {
    Box("A", {0, 0});
    Box("B", {0.1f, 0});
    Box("C", {0.2f, 0});
    // A projectile that goes on its first hit: A's first stay takes B's collider away and destroys C now.
    objects["A"]->GetComponent<TriggerRecorder>()->onStay = [this](Collider2D& other) {
        if (other.GetGameObject()->Name() != "B") return;
        objects["B"]->GetComponent<BoxCollider2D>()->SetEnabled(false);
        Object::DestroyImmediate(objects["C"].Get());
    };
    const Calls calls = Step();
    // A's first Stay is noted before its hook runs, and then nothing but exits follows. B.Stay(A),
    // due next, is dropped because its contact has ended by then, as are the stays of the other
    // two pairs. Sending the stays must therefore cope with contacts that vanish midway.
    const Calls expected{"A.Enter(B)", "B.Enter(A)", "A.Enter(C)", "C.Enter(A)", "B.Enter(C)", "C.Enter(B)",
                         "A.Stay(B)",
                         // B's collider goes: its two contacts end
                         "A.Exit(B)", "B.Exit(A)", "B.Exit(C)", "C.Exit(B)",
                         // C goes: the contact left ends
                         "A.Exit(C)", "C.Exit(A)"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 0);
    EXPECT_EQ(Step(), kNone);
}

// A collider whose contacts all ended steps ago holds no place in the list any more: taking it away ends nothing
// of the pairs that sit there now.
TEST_F(TriggerTest, AColliderThatLeftItsContactsEndsNoneOfTheOnesNowInTheirPlaceWhenItGoes) {
    Box("A", {0, 0});
    Box("B", {0.1f, 0});
    EXPECT_EQ(Step(), kBoth);
    // A loses its sole contact in the same step that C and D begin theirs, so the new pair can
    // take the place A-B had in the list. If A still remembered that place, disabling it below
    // would end C-D.
    MoveTo("A", {10, 0});
    Box("C", {20, 0});
    Box("D", {20.1f, 0});
    const Calls moved{"A.Exit(B)", "B.Exit(A)", "C.Enter(D)", "D.Enter(C)", "C.Stay(D)", "D.Stay(C)"};
    EXPECT_EQ(Step(), moved);
    const Calls calls = After([&] { objects["A"]->GetComponent<BoxCollider2D>()->SetEnabled(false); });
    const Calls stays{"C.Stay(D)", "D.Stay(C)"};
    EXPECT_EQ(calls, stays);
    EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 1);
}

// An exit callback that brings the collider straight back: each contact ends once, then starts again.
TEST_F(TriggerTest, AColliderBroughtBackInItsExitCallbackMeetsAgain) {
    Box("A", {0, 0});
    Box("B", {0.1f, 0});
    Box("C", {-0.1f, 0});
    Step();
    // Only the first exit brings it back (the runtime's teardown sends exits too).
    auto once = std::make_shared<bool>(true);
    // The flag sits behind a shared_ptr because std::function may copy the lambda and the copies
    // must share it; a non-mutable lambda could not change a captured bool either.
    objects["B"]->GetComponent<TriggerRecorder>()->onExit = [this, once](Collider2D&) {
        if (std::exchange(*once, false)) objects["B"]->GetComponent<BoxCollider2D>()->SetEnabled(true);
    };
    // B has two contacts, so four exits are due. B is enabled again during the first, yet the rest
    // must still be sent before both contacts begin anew in the next step. The final count of 3 is
    // those two plus A-C, which was never broken.
    const Calls calls = After([&] { objects["B"]->GetComponent<BoxCollider2D>()->SetEnabled(false); });
    int exits = 0, enters = 0;
    for (const std::string& c : calls) {
        exits += c.find("Exit") != std::string::npos;
        enters += c.find("Enter") != std::string::npos;
    }
    EXPECT_EQ(exits, 4) << "B's two contacts end once, on both sides";
    EXPECT_EQ(enters, 4) << "and start again at the next step";
    EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 3);
}

// The broad phase finds exactly the overlapping pairs of layers that meet, whatever the field's shape.
TEST_F(TriggerTest, EveryOverlappingPairOfMeetingLayersIsFound) {
    for (int i = 8; i < 12; ++i) Physics2DWorld::Get().IgnoreLayerCollision(i, i, i != 11);  // only 11 meets itself
    Physics2DWorld::Get().IgnoreLayerCollision(8, 10, true);
    RandomGenerator rng(3);
    struct Body {
        Vector2 at;
        float radius;
        int layer;
    };
    std::vector<Body> bodies;
    for (const Vector2 field : {Vector2{2, 10}, Vector2{10, 2}}) {
        bodies.clear();
        std::vector<GameObject*> made;
        for (int i = 0; i < 150; ++i) {
            // Layers go round 8, 9, 10, 11. Braces evaluate left to right, which fixes the order
            // of the random draws and so the field for a given seed.
            const Body b{{rng.Range(0.0f, field.x), rng.Range(0.0f, field.y)}, rng.Range(0.05f, 0.4f), 8 + i % 4};
            GameObject* go = Circle("Body" + std::to_string(i), {b.at.x, b.at.y, 0}, b.radius);
            go->SetLayer(b.layer);
            made.push_back(go);
            bodies.push_back(b);
        }
        Step();
        int expected = 0;
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                const Body& a = bodies[i];
                const Body& b = bodies[j];
                const bool meet = (a.layer == b.layer)
                                      ? a.layer == 11
                                      : !(std::min(a.layer, b.layer) == 8 && std::max(a.layer, b.layer) == 10);
                // Circles overlap when their centres are nearer than the sum of the radii. The
                // 1e-4 leaves out pairs within rounding of touching; the equality below needs a
                // field without such pairs, so it depends on the seed.
                if (meet && (a.at - b.at).Magnitude() < a.radius + b.radius - 1e-4f) ++expected;
            }
        EXPECT_GT(expected, 20) << "a crowded field";
        EXPECT_EQ(Physics2DWorld::Get().ContactCount(), expected) << field.x << " x " << field.y;
        for (GameObject* go : made) Object::DestroyImmediate(go);
    }
}

// Step after step the broad phase starts from the last step's order: bodies that drift, jump across the field,
// go and come are still met exactly.
TEST_F(TriggerTest, EveryOverlappingPairIsFoundAsBodiesMoveComeAndGo) {
    RandomGenerator rng(7);
    struct Body {
        GameObject* go;
        Vector2 at;
        float radius;
    };
    std::vector<Body> bodies;
    int made = 0;
    const auto add = [&] {
        const Body b{nullptr, {rng.Range(0.0f, 3.0f), rng.Range(0.0f, 12.0f)}, rng.Range(0.05f, 0.4f)};
        bodies.push_back(b);
        bodies.back().go = Circle("Body" + std::to_string(made++), {b.at.x, b.at.y, 0}, b.radius);
    };
    for (int i = 0; i < 120; ++i) add();
    for (int step = 0; step < 40; ++step) {
        for (Body& b : bodies) {
            // The upper bound is exclusive, as the index drawn further down also requires, so
            // about one body in 20 jumps and the others drift.
            const bool jump = rng.Range(0, 20) == 0;
            b.at = jump ? Vector2{rng.Range(0.0f, 3.0f), rng.Range(0.0f, 12.0f)}
                        : b.at + Vector2{rng.Range(-0.1f, 0.1f), rng.Range(-0.3f, 0.3f)};
            b.go->GetTransform()->SetPosition({b.at.x, b.at.y, 0});
        }
        if (step == 20)  // everything moves at once: far from last step's order
            for (Body& b : bodies) {
                // Mirrors the field, y = 3 going to 9, so the order along y is reversed in one
                // step.
                b.at.y = 12.0f - b.at.y;
                b.go->GetTransform()->SetPosition({b.at.x, b.at.y, 0});
            }
        // Three leave and three arrive, so the count stays at 120, and at 180 after the crowd of
        // step 30. The object is destroyed before its entry is erased, since the entry holds the
        // pointer.
        for (int k = 0; k < 3; ++k) {
            const size_t gone = static_cast<size_t>(rng.Range(0, static_cast<int>(bodies.size())));
            Object::DestroyImmediate(bodies[gone].go);
            bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(gone));
            add();
        }
        if (step == 30)  // a crowd comes at once: many new bodies to place among the old
            for (int k = 0; k < 60; ++k) add();
        Step();
        int sure = 0, touching = 0;  // a pair within rounding of touching may go either way
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                // Negative when the circles overlap: centres 0.5 apart with radii of 0.3 each give
                // -0.1, a sure pair. The contacts found must lie between sure and sure + touching.
                const float gap = (bodies[i].at - bodies[j].at).Magnitude() - bodies[i].radius - bodies[j].radius;
                if (gap < -1e-3f)
                    ++sure;
                else if (gap < 1e-3f)
                    ++touching;
            }
        ASSERT_GT(sure, 20) << "a crowded field";
        const int found = Physics2DWorld::Get().ContactCount();
        ASSERT_GE(found, sure) << "step " << step;
        ASSERT_LE(found, sure + touching) << "step " << step;
    }
}

TEST_F(TriggerTest, BadLayersAreRefused) {
    // An unknown name is refused with false. This call and the one with index 40 together account
    // for the two logged errors.
    EXPECT_FALSE(Physics2D::IgnoreLayerCollision("Player", "NoSuchLayer"));
    Physics2D::IgnoreLayerCollision(3, 40);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    GameObject* a = Box("A", {0, 0});
    Box("B", {0.5f, 0});
    a->SetLayer(40);  // an object outside the matrix meets nothing
    EXPECT_EQ(Step(), kNone);
    a->SetLayer(0);
    EXPECT_EQ(Step(), kBoth);
}

TEST_F(TriggerTest, NonFiniteShapesTakeNoPart) {
    Box("A", {0, 0});
    GameObject* b = Box("B", {0.5f, 0});
    // NaN compares false with everything, so it could upset a sorted order for healthy bodies too.
    // The last lines show that the collider rejoins once its position is finite.
    b->GetTransform()->SetPosition({std::nanf(""), 0, 0});
    EXPECT_EQ(Step(), kNone);
    b->GetTransform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Step(), kBoth);
}

}  // namespace
