/*
 * Checks the life of a ParticleSystem: emission, movement, stopping, and its place in the
 * AnimationSystem's live list. MakeSystem gives a short one-shot system that each test adjusts
 * before calling Play, and the tests then run frames of 1/60 s and look at the particle count and
 * state. Stopping has two stages: emission ends first, and the system counts as stopped, and runs
 * its stop action, once no particles are left. Activation and deactivation matter as well, since
 * they can start a system, wipe it, and move it in or out of the live list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class StopListener : public Component, public IParticleSystemStoppedReceiver {
public:
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

class ParticleSystemTest : public Testing::EngineFixture {
protected:
    // The defaults emit 60 particles a second for 0.5 s, each living 0.25 s, so a system left
    // alone is finished after about 0.75 s.
    ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        auto& main = ps->Main();
        main.PlayOnAwake = false;
        main.Loop = false;
        main.Duration = 0.5f;
        main.StartLifetime = 0.25f;
        ps->Emission().RateOverTime = 60.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, ASystemReportsItsStopOnceItsLastParticleHasDied) {
    ParticleSystem* ps = MakeSystem("Hit");
    auto* listener = ps->GetGameObject()->AddComponent<StopListener>();
    ps->Main().StopAction = ParticleSystemStopAction::Callback;
    ps->Play();
    // 20 frames at one particle each, less those older than 15 frames, leave about 15 alive.
    Frames(20);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 10);

    Frames(12);  // past the 0.5 s duration: no more emission, particles still alive
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(listener->stops, 0);

    // 48 frames in all are 0.8 s, past the 0.75 s at which the last particle can die.
    Frames(16);  // the last particle (0.25 s) has died
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(listener->stops, 1);
    // More frames after the stop must not report it again.
    Frames(30);
    EXPECT_EQ(listener->stops, 1);
}

TEST_F(ParticleSystemTest, EachStopActionRunsWhenTheSystemHasStopped) {
    for (auto action : {ParticleSystemStopAction::None, ParticleSystemStopAction::Disable,
                        ParticleSystemStopAction::Destroy, ParticleSystemStopAction::Callback}) {
        // Adds the action's number to a failure message, as all four cases share the same checks.
        SCOPED_TRACE(static_cast<int>(action));
        ParticleSystem* ps = MakeSystem("Effect");
        ps->Main().Loop = true;
        ps->Main().StopAction = action;
        auto* listener = ps->GetGameObject()->AddComponent<StopListener>();
        // A Ref turns false once its object is destroyed, so the Destroy case can be tested
        // without reading a dead pointer.
        Ref<GameObject> object = ps->GetGameObject();
        ps->Play();
        Frames(10);
        // Clearing leaves no particles to wait for, so the very next update finds the system
        // stopped.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        EXPECT_EQ(listener->stops, 0) << "the stop is reported by the next update, not inside Stop";
        Frames(1);
        ASSERT_EQ(static_cast<bool>(object), action != ParticleSystemStopAction::Destroy);
        if (action == ParticleSystemStopAction::Destroy) continue;
        EXPECT_EQ(object->ActiveSelf(), action != ParticleSystemStopAction::Disable);
        EXPECT_EQ(listener->stops, action == ParticleSystemStopAction::Callback ? 1 : 0);
        // Removes the object before the next case; the destruction is carried out during the frame
        // that follows.
        Object::Destroy(object.Get());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, StopAndClearReachTheChildrenOnlyWhenAsked) {
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child", parent->GetTransform());
    parent->Main().Loop = child->Main().Loop = true;
    parent->Play(true);
    EXPECT_TRUE(child->IsPlaying());
    Frames(10);
    parent->Stop(false);
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    parent->Clear(true);
    // Holds only because no frame runs after Clear: the child is still emitting and would fill up
    // again.
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->Stop(true);
    EXPECT_FALSE(child->IsEmitting());
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateAndTheBursts) {
    ParticleSystem* ps = MakeSystem("Sparks");
    ps->Main().Loop = true;
    ps->Main().Duration = 0.5f;
    // Longer than the whole test, so no particle dies and the count equals the number emitted.
    ps->Main().StartLifetime = 10.0f;
    ps->Emission().RateOverTime = 10.0f;
    ps->Emission().Bursts = {{0.0f, 5}, {0.25f, 3}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5) << "a burst at 0 fires on the first update";
    // 54 frames reach 0.9 s: bursts at 0, 0.25, 0.5 and 0.75 s give 16 and the rate gives 0.9 * 10
    // = 9, so 25 in all.
    Frames(53);  // 0.9 s: two cycles of both bursts, plus nine from the rate
    EXPECT_NEAR(ps->ParticleCount(), 2 * (5 + 3) + 9, 1);

    ps->Emission().Bursts.clear();
    // A range from 1 to 3 averages 2 a second, or about 4 particles in the 2 s that follow.
    ps->Emission().RateOverTime = MinMaxCurve(1.0f, 3.0f);
    const int before = ps->ParticleCount();
    Frames(120);
    EXPECT_NEAR(ps->ParticleCount() - before, 4, 1);
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpeedMoveParticles) {
    // Drops one particle from rest and returns its height after the given time. Zero radius and
    // zero speed leave gravity as the only cause of movement.
    auto single = [&](float simulationSpeed, float seconds) {
        ParticleSystem* ps = MakeSystem("Drop");
        ps->Main().StartLifetime = 10.0f;
        ps->Main().StartSpeed = 0.0f;
        ps->Main().GravityModifier = 1.0f;
        ps->Main().SimulationSpeed = simulationSpeed;
        ps->Shape().Radius = 0.0f;
        ps->Emission().RateOverTime = 0.0f;
        ps->Emission().Bursts = {{0.0f, 1}};
        ps->Play();
        // The first frame only makes the particle. Adding 0.5 before the cast rounds to the
        // nearest frame: 1 s gives 60.5, cut to 60, so 61 frames run.
        Frames(1 + static_cast<int>(seconds * 60.0f + 0.5f));
        EXPECT_EQ(ps->ParticleCount(), 1);
        const float y = ps->Particles().front().position.y;
        Object::Destroy(ps->GetGameObject());
        return y;
    };
    const float fallen = single(1.0f, 1.0f);
    // The tolerance asks for the exact half g t squared: adding up speed and then position over 60
    // steps would give 61/120 of kGravity instead of 1/2.
    EXPECT_NEAR(fallen, -0.5f * ParticleSystem::kGravity, 1e-3f);
    EXPECT_NEAR(single(2.0f, 0.5f), fallen, 1e-3f) << "twice the speed in half the time";
}

TEST_F(ParticleSystemTest, ParticlesStayInTheirSpace) {
    ParticleSystem* local = MakeSystem("Local");
    ParticleSystem* world = MakeSystem("World");
    for (ParticleSystem* ps : {local, world}) {
        ps->GetTransform()->SetPosition({100.0f, 50.0f, 0.0f});
        ps->Main().StartSpeed = 0.0f;
        ps->Main().StartLifetime = 10.0f;
        ps->Shape().Radius = 1.0f;
        ps->Emission().Bursts = {{0.0f, 20}};
    }
    world->Main().SimulationSpace = ParticleSystemSimulationSpace::World;
    local->Play();
    world->Play();
    Frames(1);
    // Both objects stand at (100, 50), but the local system's positions are relative to it and
    // stay within the radius around zero, while the world system's are absolute.
    for (const Particle& p : local->Particles()) EXPECT_LE(p.position.XY().Magnitude(), 1.0f + 1e-4f);
    for (const Particle& p : world->Particles())
        EXPECT_LE((p.position.XY() - Vector2{100.0f, 50.0f}).Magnitude(), 1.0f + 1e-4f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsAtEveryActivationAndDeactivationForgets) {
    ParticleSystem* ps = MakeSystem("Glow");
    ps->Main().PlayOnAwake = true;
    ps->Main().Loop = true;
    ps->GetGameObject()->SetActive(false);
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    Frames(10);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(false);
    // Checked without running a frame: deactivation itself stops the system and drops its
    // particles.
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

// Systems leave the live list outside a pass too (a crowd's effects end all through the frame). Holes are closed
// later, in bulk, so each system must keep finding its own place: removing one never takes out another.
TEST_F(ParticleSystemTest, TheLiveListKeepsActivationOrderAndEachSystemItsPlaceThroughRemovals) {
    std::vector<ParticleSystem*> s;
    for (int i = 0; i < 8; ++i) s.push_back(MakeSystem("Effect"));
    // Reads the list in order and skips its holes, which are null entries left by removals.
    const auto live = [] {
        std::vector<ParticleSystem*> out;
        for (ParticleSystem* p : Runtime::Current().GetService<AnimationSystem>().ParticleSystems())
            if (p) out.push_back(p);
        return out;
    };
    const auto off = [&](int i) { s[static_cast<size_t>(i)]->GetGameObject()->SetActive(false); };
    const auto on = [&](int i) { s[static_cast<size_t>(i)]->GetGameObject()->SetActive(true); };
    const auto expect = [&](std::vector<int> order) {
        std::vector<ParticleSystem*> wanted;
        for (int i : order) wanted.push_back(s[static_cast<size_t>(i)]);
        EXPECT_EQ(live(), wanted);
    };
    Frames(1);
    off(1);
    off(3);
    expect({0, 2, 4, 5, 6, 7});
    // Nothing here calls Play: joining the list depends on activation alone, and a returning
    // system goes to the end, not to its old hole.
    on(1);  // back at the end
    expect({0, 2, 4, 5, 6, 7, 1});
    Frames(1);
    // Nine slots, of which the old places of 1 and 3 were empty, shrink to seven.
    EXPECT_EQ(Runtime::Current().GetService<AnimationSystem>().ParticleSystems().size(), 7u) << "closed by the pass";
    off(6);
    expect({0, 2, 4, 5, 7, 1});
    // With 6 already off, these four bring the removals to five of seven slots.
    for (int i : {0, 2, 4, 5}) off(i);  // past half the list: closed at once
    expect({7, 1});
    // The list has closed up, so 7 has a new place. Going by its old one could take out 1 instead.
    off(7);
    on(3);
    expect({1, 3});
    Frames(1);
    off(1);
    expect({3});
}

}  // namespace
