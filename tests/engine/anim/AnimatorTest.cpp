/*
 * Checks how an Animator switches, times, blends and signals its states, using one small
 * controller on an object with two children. The tests drive it frame by frame: Play or CrossFade
 * asks for a change, the next frame carries it out and later frames move the time on. Poses are
 * read back from the transform and the children, and clip events go to the Banner component, whose
 * list the tests count. A state's first frame shows its start time without advancing, so timed
 * runs allow one extra frame for entering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

constexpr float kAnimatorFrame = 1.0f / 60.0f;

// Hides its object at the end of the show clip, like a banner.
class Banner : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> events;
    // Counts the end events alone, since Idle adds its "Step" to the same list each time it passes
    // 0.5 s.
    int Ends() const { return static_cast<int>(std::count(events.begin(), events.end(), "OnAnimationEnd")); }
    void OnAnimationEvent(const AnimationEvent& e) override {
        events.push_back(e.functionName);
        if (e.functionName == "OnAnimationEnd") GetGameObject()->SetActive(false);
    }
};

class Fader : public Component {
public:
    float alpha = 1.0f;
};

std::shared_ptr<AnimatorController> MakeController() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    idle->SetCurve("", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 10.0f}}).AddEvent(0.5f, "Step");
    // Show drives its own object, the "Title" child through a setter and the "Glow" child's active
    // flag, so one clip covers three kinds of curve. The Title setter uses the Fader unchecked, so
    // that child must have one before the clip plays.
    auto show = std::make_shared<AnimationClip>("Show", 0.5f);
    show->SetCurve("", AnimatedProperty::LocalScaleX, {{0.0f, 0.0f}, {0.5f, 1.0f}})
        .SetCurve("Title", {{0.0f, 0.0f}, {0.5f, 1.0f}},
                  [](GameObject& go, float a) { go.GetComponent<Fader>()->alpha = a; })
        .SetCurve("Glow", AnimatedProperty::Active, {{0.0f, 0.0f}, {0.25f, 1.0f}})
        .AddEvent(0.5f, "OnAnimationEnd");
    auto attack = std::make_shared<AnimationClip>("Attack", 0.25f);
    attack->SetCurve("", AnimatedProperty::LocalEulerZ, {{0.0f, 0.0f}, {0.25f, 90.0f}});
    auto jump = std::make_shared<AnimationClip>("Jump", 1.0f, true);
    // A single key holds for the whole clip: x is 100 at any time, which makes a blend towards
    // Jump easy to work out.
    jump->SetCurve("", AnimatedProperty::LocalPositionX, {{0.0f, 100.0f}});
    auto controller = std::make_shared<AnimatorController>("Banner");
    controller->AddState("Idle", idle).AddState("Show", show).AddState("Attack", attack, 1.0f, "Idle");
    controller->AddState("Jump", jump);
    return controller;
}

class AnimatorTest : public Testing::EngineFixture {
protected:
    AnimatorTest() {
        object = GameObject::Create("Banner");
        GameObject::Create("Title", object->GetTransform())->AddComponent<Fader>();
        glow = GameObject::Create("Glow", object->GetTransform());
        // Starts inactive, so that only the Active curve, at 0.25 s into Show, can turn it on.
        glow->SetActive(false);
        banner = object->AddComponent<Banner>();
        animator = object->AddComponent<Animator>();
        animator->SetController(MakeController());
    }
    float X() const { return object->GetTransform()->LocalPosition().x; }
    float NormalizedTime() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    GameObject* object;
    GameObject* glow;
    Banner* banner;
    Animator* animator;
};

TEST_F(AnimatorTest, PlayAtANormalizedTimeShowsThatPoseOnTheNextUpdate) {
    Frames(6);
    // Half of Show's 0.5 s is 0.25 s: scale and alpha are both 0.25 / 0.5 = 0.5, and the Glow
    // curve has just reached its key of 1.
    animator->Play("Show", 0, 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the switch happens at the animator's next update";
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(object->GetTransform()->Find("Title")->GetGameObject()->GetComponent<Fader>()->alpha, 0.5f);
    EXPECT_TRUE(glow->ActiveSelf());
    Frames(1);
    // Normalised time counts clip lengths, not seconds: one frame adds (1/60) / 0.5 = 0.033.
    EXPECT_NEAR(NormalizedTime(), 0.5f + kAnimatorFrame / 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, TheEndEventReachesTheHandlerOnceAndReactivationRestarts) {
    animator->Play("Show", 0, 0.0f);
    Frames(1);  // entered at 0
    EXPECT_FALSE(glow->ActiveSelf());
    // 29/60 = 0.483 s, one frame short of the event at 0.5 s.
    Frames(29);
    EXPECT_TRUE(banner->events.empty());
    Frames(1);  // 30 frames of 1/60 s: the end
    EXPECT_EQ(banner->events, (std::vector<std::string>{"OnAnimationEnd"}));
    EXPECT_FALSE(object->ActiveSelf()) << "the handler hid the banner";

    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "activation starts the default state";
    EXPECT_EQ(NormalizedTime(), 0.0f);
    Frames(40);
    EXPECT_EQ(banner->Ends(), 1) << "a finished clip does not fire again";
    animator->Play("Show", 0, 0.0f);
    // One frame to enter and 30 to reach 0.5 s again.
    Frames(31);
    EXPECT_EQ(banner->Ends(), 2);
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsEveryCycleAtItsSpeed) {
    Frames(1);
    // Step fires at 0.5, 1.5 and 2.5 s, which makes three.
    Frames(180);  // 3 s
    EXPECT_EQ(banner->events.size(), 3u);
    animator->SetSpeed(2.0f);
    // One second at double speed takes Idle from 3 s to 5 s, past Step at 3.5 and 4.5 s.
    Frames(60);
    EXPECT_EQ(banner->events.size(), 5u);
    animator->SetSpeed(0.0f);
    const float held = NormalizedTime();
    Frames(120);
    EXPECT_EQ(banner->events.size(), 5u);
    EXPECT_EQ(NormalizedTime(), held);
    EXPECT_GT(held, 4.0f) << "whole cycles count up in the normalised time";
}

TEST_F(AnimatorTest, PlayKeepsACurrentStateUnlessAStartTimeIsGiven) {
    Frames(19);
    const float running = NormalizedTime();
    animator->Play("Idle");
    Frames(1);
    // Without a start time the request changes nothing: Idle goes on from 18/60 = 0.3. As Idle
    // lasts 1 s, a frame's seconds are also its normalised step.
    EXPECT_NEAR(NormalizedTime(), running + kAnimatorFrame, 1e-5f);
    animator->Play(Animator::StringToHash("Idle"), 0, 0.0f);
    Frames(1);
    EXPECT_EQ(NormalizedTime(), 0.0f) << "an explicit time restarts the current state";
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(AnimatorTest, AStateWithANextStateMovesOnAtItsEnd) {
    animator->Play("Attack", 0, 0.0f);
    Frames(1);
    // 10/60 s is two thirds of Attack's 0.25 s, so the angle is 60 of 90 degrees.
    Frames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().z, 60.0f, 0.01f);
    // Frame 15 lands on 0.25 s, the end, and Idle begins at 0 in that same frame.
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStatesAndLayersAreLoggedAndIgnored) {
    animator->Play("Nope", 0, 0.0f);
    animator->Play("Show", 1, 0.0f);
    animator->Play(12345, -1, 0.0f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The three bad requests leave two warnings and one error between them. The layer 3 query
    // below comes after the counts, so they don't cover it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).shortNameHash, 0);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseItStartsFrom) {
    Frames(31);  // Idle at 0.5 s: x = 5
    ASSERT_NEAR(X(), 5.0f, 0.01f);
    // The fade length is a share of the current state's length: 0.5 of 1 s gives 30 frames.
    animator->CrossFade("Jump", 0.5f);  // half of Idle's second
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(X(), 5.0f, 0.01f);
    Frames(15);
    // Halfway, x is (5 + 100) / 2 = 52.5. Had Idle kept running under the fade, it would be near
    // 7.5 and the blend near 53.75, outside the tolerance.
    EXPECT_NEAR(X(), 52.5f, 0.5f);
    Frames(15);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(AnimatorTest, AnimationsRunOnScaledTime) {
    Frames(1);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(NormalizedTime(), 0.0f);
    EXPECT_TRUE(banner->events.empty());
}

}  // namespace
