/*
 * Checks a component that carries a target to a goal over a set time, with optional easing, arc,
 * wobble, rotation, scale and physics switching. Make() builds the objects with the mover
 * inactive, the test adjusts the fields, and Go() activates the mover, which starts the move. Time
 * passes only through stepped frames, 60 to the second, so a frame count stands for a chosen point
 * of the curve. The end is reported on the frame after arrival, which is why the tests step a
 * little further before they expect it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "framework/widgets/MoveTransform.h"
#include "support/EngineFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

// A target at the origin moving to a goal at (10, 0, 0) over one second of 1/60 s frames.
class MoveTransformTest : public Testing::EngineFixture {
protected:
    MoveTransform* Make(float totalTime, float easingRate = 1.0f) {
        // Tests with several cases call Make() repeatedly. The older mover still exists, so it is
        // stopped and its listener removed; otherwise it could add to the count of the new case.
        if (move) {  // the previous case's move stops counting
            move->active = false;
            move->onComplete.RemoveAllListeners();
        }
        completed = 0;
        target = GameObject::Create("Target");
        goal = GameObject::Create("Goal");
        goal->GetTransform()->SetPosition({10, 0, 0});
        mover = GameObject::Create("Mover");
        // Inactive before the component is added, so that nothing runs until Go() and the fields
        // can still be set.
        mover->SetActive(false);
        move = mover->AddComponent<MoveTransform>();
        move->targetTransform = target->GetTransform();
        move->goalTransform = goal->GetTransform();
        move->totalTime = totalTime;
        move->easingRate = easingRate;
        move->onComplete.AddListener([this] { ++completed; });
        return move;
    }
    void Go() { mover->SetActive(true); }
    Vector3 At() const { return target->GetTransform()->Position(); }

    GameObject* target = nullptr;
    GameObject* goal = nullptr;
    GameObject* mover = nullptr;
    MoveTransform* move = nullptr;
    int completed = 0;
};

// With a total time of 0 the target stays at x 0 instead of jumping to the goal at 10, and the end
// is reported once, not again on later frames.
TEST_F(MoveTransformTest, WithNoTimeTheFirstFrameEndsTheMoveWhereItStands) {
    Make(0.0f);
    Go();
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move->active);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(MoveTransformTest, TheCurveArcAndWobbleAtChosenTimes) {
    struct Case {
        const char* name;
        float easingRate;
        Vector3 halfway;
        Vector3 sinOffset;
        float sinFrequency;
        int frames;
        Vector3 expected;
    };
    // The numbers fit progress p raised to the easing rate: 0.5 squared is 0.25, so x is 2.5. The
    // arc fits 4p(1-p) times the halfway offset: at p 0.25 that is 0.75 * 2 = 1.5. The wobble fits
    // sin(pi * frequency * p): with frequency 2 it gives 1, 0 and -1 at p 0.25, 0.5 and 0.75.
    const Case cases[] = {
        {"ease 2 at 0.5 s: a quarter of the way", 2.0f, {}, {}, 0.0f, 30, {2.5f, 0, 0}},
        {"ease 0.5 at 0.25 s: half of the way", 0.5f, {}, {}, 0.0f, 15, {5.0f, 0, 0}},
        {"arc at p 0.5", 1.0f, {0, 2, 0}, {}, 0.0f, 30, {5.0f, 2.0f, 0}},
        {"arc at p 0.25", 1.0f, {0, 2, 0}, {}, 0.0f, 15, {2.5f, 1.5f, 0}},
        {"wobble at p 0.25", 1.0f, {}, {0, 1, 0}, 2.0f, 15, {2.5f, 1.0f, 0}},
        {"wobble at p 0.5", 1.0f, {}, {0, 1, 0}, 2.0f, 30, {5.0f, 0.0f, 0}},
        {"wobble at p 0.75", 1.0f, {}, {0, 1, 0}, 2.0f, 45, {7.5f, -1.0f, 0}},
        {"at the end", 1.0f, {0, 2, 0}, {}, 0.0f, 60, {10.0f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(1.0f, c.easingRate);
        move->halfwayPoint = c.halfway;
        move->sinOffset = c.sinOffset;
        move->sinFrequency = c.sinFrequency;
        Go();
        Frames(c.frames);
        EXPECT_NEAR(At().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(At().y, c.expected.y, 1e-3f);
        // Holds for the 60-frame case too: the target has arrived, but the end is reported one
        // frame later.
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(MoveTransformTest, RotationAndScaleFollowTheGoalWhenAsked) {
    Make(1.0f);
    move->ignoreRotation = false;
    move->ignoreScale = false;
    goal->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
    goal->GetTransform()->SetLocalScale({3, 3, 3});
    Go();
    Frames(30);
    // Halfway from scale 1 to scale 3.
    EXPECT_NEAR(target->GetTransform()->LocalScale().x, 2.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(target->GetTransform()->EulerAngles().z, 90.0f, 1e-2f);
    EXPECT_NEAR(target->GetTransform()->LocalScale().y, 3.0f, 1e-3f);
    Frames(2);
    EXPECT_EQ(completed, 1) << "the move ends at the frame after it arrives";
}

TEST_F(MoveTransformTest, PhysicsSwitchedOffForTheMoveAndBackBeforeTheEndIsReported) {
    Make(0.5f);
    move->rigidBodyOff = true;
    move->colliderOff = true;
    auto* body = target->AddComponent<Rigidbody>();
    // The state from before the move has to come back, so a body that was kinematic must not end
    // up non-kinematic.
    body->SetIsKinematic(true);  // kinematic already: left so
    auto* collider = target->AddComponent<Collider>();
    bool enabledAtEnd = false;
    // Reads the collider inside the callback, since a look after the frames could not tell whether
    // it was enabled before or after the report.
    move->onComplete.AddListener([&] { enabledAtEnd = collider->Enabled(); });
    Go();
    Frames(1);
    EXPECT_FALSE(collider->Enabled());
    // The move takes 30 frames, so this goes well past its end.
    Frames(40);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(enabledAtEnd);
    EXPECT_TRUE(body->IsKinematic());

    // A reset after the end moves nothing until the move is made active again.
    target->GetTransform()->SetPosition({-5, 0, 0});
    move->ResetMove();
    Frames(10);
    EXPECT_FLOAT_EQ(At().x, -5.0f);
    // ResetMove() rewinds but leaves active false. Setting it runs the whole move again, with a
    // second completion.
    move->active = true;
    Frames(40);
    EXPECT_NEAR(At().x, 10.0f, 1e-3f);
    EXPECT_EQ(completed, 2);
}

// A rate of 0 would turn every progress value into 1, and a negative one has no finite value at
// progress 0. The move is therefore stopped with an error and no completion is reported.
TEST_F(MoveTransformTest, AnEasingRateOfZeroOrLessIsRefused) {
    for (float rate : {0.0f, -1.0f}) {
        SCOPED_TRACE(rate);
        log.Clear();
        Make(1.0f, rate);
        Go();
        Frames(30);
        EXPECT_FLOAT_EQ(At().x, 0.0f);
        EXPECT_FALSE(move->active);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "easingRate"));
    }
}

TEST_F(MoveTransformTest, AGoalGoneWhileMovingIsLoggedAndStopsTheMove) {
    Make(1.0f);
    Go();
    Frames(10);
    Object::Destroy(goal);
    Frames(10);
    EXPECT_FALSE(move->active);
    // Exactly one error over ten frames: the move stops at the first frame without a goal instead
    // of logging on each.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
