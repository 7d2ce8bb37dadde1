/*
 * Runs each projectile path on a fake view and compares the position, the collision events and the
 * finishing time with values worked out by hand. A test makes a motion, gives it a target and then
 * steps it; each step first advances the engine by one frame and then updates the motion, as a
 * view would. The fixture counts the steps and notes the first one that reported the end, so times
 * are frame numbers at 60 to the second. The last test checks the underlying formulas without a
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Mathf.h"
#include "game/combat/ProjectileMath.h"
#include "game/combat/ProjectileMotion.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using Engine::Vector3;

class ProjectileMotionTest : public Testing::CombatFixture {
protected:
    // The image gets three different colour channels, so that a fade which touches more than alpha
    // can be noticed.
    ProjectileMotionTest() {
        Engine::GameObject* go = Engine::GameObject::CreateUI("Attack");
        go->AddComponent<Engine::Image>()->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        view = go->AddComponent<Testing::FakeProjectileView>();
        view->GetTransform()->SetPosition(kStart);
    }

    // Replaces the motion but leaves the step count, the finishing step and the events as they
    // are; a test that calls it twice has to reset what it reads. The token is bound to the view,
    // so destroying the view cancels the motion's timers.
    void Make(ProjectilePath path, int maxHitCount = 1) {
        const AttackData data(10.0f, maxHitCount, 0, 0, 0, false, SoundId::SE_WeaponHit);
        motion = ProjectileMotion::Create(
            path, view, data, [this](ProjectileCollisionEvent e) { events.push_back(e); },
            Engine::GetCancellationTokenOnDestroy(view));
    }
    // One frame, then the view's step; counts the steps and notes the first that finished.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            ++steps;
            // The motion is updated on every step, even after it has finished; only the first
            // finish is kept.
            if (motion->UpdateMotion() && finishedAt < 0) finishedAt = steps;
        }
    }
    Vector3 Position() const { return view->GetTransform()->Position(); }
    // Rounds instead of truncating, as a product such as 0.45 x 60 may come out just below 27 in
    // floats.
    static int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

    // Away from the origin on all axes, so that a path which forgets its start cannot pass by
    // chance.
    static constexpr Vector3 kStart{1.0f, 2.0f, 0.5f};
    Testing::FakeProjectileView* view = nullptr;
    std::unique_ptr<ProjectileMotion> motion;
    std::vector<ProjectileCollisionEvent> events;
    int steps = 0;
    // Stays -1 until the motion reports its end; steps count from 1.
    int finishedAt = -1;
};

constexpr float kTol = 2e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

TEST_F(ProjectileMotionTest, StraightFliesFiveUnitsASecondFacingItsTarget) {
    Make(ProjectilePath::Straight);
    motion->SetTargetPosition(kStart + Vector3{3, 4, 0});
    // The offset (3, 4) has length 5, which gives the unit direction (0.6, 0.8).
    const Vector3 dir{0.6f, 0.8f, 0.0f};
    for (float t : {0.25f, 1.0f, 2.0f}) {
        // Steps up to an absolute time: 15 frames, then 45 more to reach 60, then 60 more to reach
        // 120.
        Step(FramesOf(t) - steps);
        ExpectNear(Position(), kStart + dir * (5.0f * t), "straight");
    }
    // The picture points upwards, hence the 90 degrees taken off: 53.13 - 90 = -36.87, which wraps
    // to 323.13.
    EXPECT_NEAR(view->GetTransform()->EulerAngles().z,
                Engine::Mathf::Repeat(std::atan2(0.8f, 0.6f) * Engine::Mathf::Rad2Deg - 90.0f, 360.0f), 1e-2f);
    EXPECT_EQ(events, std::vector<ProjectileCollisionEvent>{ProjectileCollisionEvent::CollisionOn});
}

TEST_F(ProjectileMotionTest, AStraightShotOnItsOwnStartStaysAndEndsAfterFiveSeconds) {
    Make(ProjectilePath::Straight);
    motion->SetTargetPosition(kStart);
    // With no distance to the target there is no direction; it must be zero, as normalising a zero
    // length could give NaN.
    EXPECT_EQ(motion->Direction(), Vector3{});
    Step(FramesOf(5.0f) + 2);
    ExpectNear(Position(), kStart, "still");
    EXPECT_NEAR(finishedAt, FramesOf(5.0f), 1);
}

TEST_F(ProjectileMotionTest, ASingleTargetShotEndsATenthAfterItsFirstHitAndAWiderOneFliesOn) {
    for (int maxHits : {1, 2}) {
        // Both rounds share the fixture, so the counters start afresh. The view stays where the
        // first round left it, which does no harm because only times are checked.
        steps = 0;
        finishedAt = -1;
        Make(ProjectilePath::Straight, maxHits);
        motion->SetTargetPosition(kStart + Vector3{1, 0, 0});
        Step(30);
        // The hit comes at step 30. With one hit allowed the shot ends 6 frames later, at 36; with
        // two it lives its full 300.
        motion->NotifyHit();
        Step(FramesOf(5.0f));
        if (maxHits == 1)
            EXPECT_NEAR(finishedAt, 30 + 6, 1);
        else
            EXPECT_NEAR(finishedAt, FramesOf(5.0f), 1);
    }
}

TEST_F(ProjectileMotionTest, ParabolaPassesShortOfItsTargetAfterOneSecond) {
    Make(ProjectilePath::Parabola);
    motion->SetTargetPosition(kStart + Vector3{3, 0, 0});
    Step(FramesOf(0.5f));
    // y = (0 + 7.3575) t - 14.715 t^2 / 2 at t = 0.5
    ExpectNear(Position(), kStart + Vector3{2.85f * 0.5f, 7.3575f * 0.5f - 14.715f * 0.125f, 0.0f}, "top");
    EXPECT_NEAR(Position().y - kStart.y, 1.839f, 1e-2f);
    Step(FramesOf(1.0f) - steps);
    // At t = 1 the height is 7.3575 - 14.715 / 2 = 0, back at the start's level but 0.15 short of
    // the target's x of 3.
    ExpectNear(Position(), kStart + Vector3{2.85f, 0.0f, 0.0f}, "at one second");
    Step(FramesOf(0.5f));
    EXPECT_LT(Position().y, kStart.y) << "keeps falling past the target";
}

TEST_F(ProjectileMotionTest, BoomerangGoesTwoUnitsBeyondItsTargetAndBackResettingHitsOnce) {
    Make(ProjectilePath::Boomerang);
    motion->SetTargetPosition(kStart + Vector3{2, 0, 0});
    // The target is 2 away and the path goes 2 further, so it turns at 4 and is over the target at
    // half the way.
    const Vector3 far = kStart + Vector3{4, 0, 0};
    Step(FramesOf(0.5f));
    ExpectNear(Position(), Vector3::LerpUnclamped(kStart, far, 0.5f), "out");
    Step(FramesOf(1.0f) - steps);
    ExpectNear(Position(), far, "turn");
    Step(FramesOf(1.5f) - steps);
    ExpectNear(Position(), Vector3::LerpUnclamped(kStart, far, 0.5f), "back");
    // The reset at the turn is what lets the same target be hit again on the way back, so it must
    // come exactly once.
    EXPECT_EQ(std::count(events.begin(), events.end(), ProjectileCollisionEvent::HitReset), 1);
    EXPECT_EQ(finishedAt, -1);
    // From step 90 on to step 122, two past the return at 120.
    Step(FramesOf(2.0f) - steps + 2);
    ExpectNear(Position(), kStart, "home");
    EXPECT_NEAR(finishedAt, FramesOf(2.0f) + 1, 1);
}

TEST_F(ProjectileMotionTest, DirectSitsOnItsTargetAndHitsOnce) {
    Make(ProjectilePath::Direct);
    const Vector3 target = kStart + Vector3{5, -1, 0};
    motion->SetTargetPosition(target);
    Step();
    ExpectNear(Position(), target, "placed");
    EXPECT_EQ(events, std::vector<ProjectileCollisionEvent>{ProjectileCollisionEvent::CollisionOn})
        << "0.01 s: within the first step";
    motion->NotifyHit();
    // Switched off inside the call, with no step in between.
    EXPECT_EQ(events.back(), ProjectileCollisionEvent::CollisionOff);
    Step(FramesOf(5.0f));
    EXPECT_NEAR(finishedAt, FramesOf(5.0f), 1);
    // On and off are the only events in the whole five seconds: the collider does not come back
    // on.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ProjectileMotionTest, PlayerAnchoredFollowsThePlayerFadesAndStopsItsParticles) {
    Make(ProjectilePath::Player);
    // Far from the player on purpose: this path must ignore the target.
    motion->SetTargetPosition({9, 9, 0});
    motion->SetPlayerPosition({-2, 1, 0});
    ExpectNear(Position(), {-2, 1, 0}, "on the player");
    Engine::Image* image = view->GetComponent<Engine::Image>();
    // At 27 frames the image is still opaque, at 48 it is partly faded with the particles stopped,
    // and at 63 it is gone, long before the motion itself ends at 300.
    Step(FramesOf(0.45f));
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_EQ(view->particleStops, 0);
    Step(FramesOf(0.8f) - steps);
    EXPECT_EQ(view->particleStops, 1);
    EXPECT_GT(image->GetColor().a, 0.1f);
    EXPECT_LT(image->GetColor().a, 0.9f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);
    Step(FramesOf(1.05f) - steps);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    // Takes effect at once, without a step, and still works after the fade.
    motion->SetPlayerPosition({0, 3, 0});
    ExpectNear(Position(), {0, 3, 0}, "follows");
    Step(FramesOf(5.0f));
    EXPECT_NEAR(finishedAt, FramesOf(5.0f), 1);
    EXPECT_TRUE(events.empty()) << "the collider never comes on";
}

TEST_F(ProjectileMotionTest, APausedCombatClockHoldsEveryMotion) {
    Make(ProjectilePath::Boomerang);
    motion->SetTargetPosition(kStart + Vector3{2, 0, 0});
    Step(FramesOf(0.5f));
    const Vector3 before = Position();
    const float life = motion->RemainingLifetime();
    GameClocks::CombatClock().SetPaused(true);
    // Two seconds, longer than the 1.5 left of the flight, so a motion that ignored the pause
    // would have come home and finished.
    Step(120);
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(motion->RemainingLifetime(), life);
    GameClocks::CombatClock().SetPaused(false);
    // Half a second before the pause and half after it make one second in all, which is the
    // turning point.
    Step(FramesOf(0.5f));
    ExpectNear(Position(), kStart + Vector3{4, 0, 0}, "goes on where it stopped");
}

TEST_F(ProjectileMotionTest, DestroyingTheAttackStopsItsTimers) {
    Make(ProjectilePath::Boomerang);
    motion->SetTargetPosition(kStart + Vector3{2, 0, 0});
    // Long enough for the collider to come on, but well before the turn, so that the turn is still
    // pending when the view goes.
    Step(10);
    ASSERT_EQ(events, std::vector<ProjectileCollisionEvent>{ProjectileCollisionEvent::CollisionOn});
    Engine::Object::Destroy(view->GetGameObject());
    Frames(1);
    // The motion outlives its object here. A timer still running would turn the boomerang at 1 s (a hit reset)
    // and finish it at 2 s, and move a transform that is gone on every step before that (ASan).
    Frames(FramesOf(2.5f));
    EXPECT_EQ(events, std::vector<ProjectileCollisionEvent>{ProjectileCollisionEvent::CollisionOn}) << "no turn";
    EXPECT_FALSE(motion->UpdateMotion()) << "never finished";
    motion.reset();
}

TEST(ProjectileMathTest, LaunchVelocityLandsOnTheEndAndFlightTimeIgnoresDepth) {
    const Vector3 start{1, 2, 3};
    const Vector3 end{7, -1, 5};
    for (float gravity : {4.905f, 14.715f}) {
        for (float t : {0.5f, 1.0f, 2.4f}) {
            // The two functions are checked against each other: a launch solved for time t must be
            // at the end point after t.
            const Vector3 v = ProjectileMath::GetLaunchVelocity(start, end, gravity, t);
            const Vector3 p = ProjectileMath::GetPositionAtTime(start, v, gravity, t);
            EXPECT_NEAR(p.x, end.x, 1e-4f);
            EXPECT_NEAR(p.y, end.y, 1e-4f);
            EXPECT_NEAR(p.z, end.z, 1e-4f);
        }
    }
    // By hand: x = 2 x 0.5 = 1 and y = 3 x 0.5 - 4 x 0.25 / 2 = 1.
    const Vector3 at = ProjectileMath::GetPositionAtTime({0, 0, 0}, {2, 3, 0}, 4.0f, 0.5f);
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 1.5f - 0.5f);
    // The distance is 5 from (3, 4) alone, so at speed 5 it takes one second; the depth of 100
    // does not count.
    EXPECT_FLOAT_EQ(ProjectileMath::GetFlightTime({0, 0, 0}, {3, 4, 100}, 5.0f), 1.0f);
}

}  // namespace
