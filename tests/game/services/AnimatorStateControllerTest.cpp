/*
 * Tests a controller that maps an enum of player animations to animator states and keeps its own
 * record of the state last asked for. That record changes at the call, while the animator switches
 * at its next update and may later move on by itself, so the two can differ. The tests set them
 * side by side: CurrentState gives the request, and IsCurrent and NormalizedTime give what the
 * animator reports. Frames have to be stepped between a request and any check of the animator.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/combat/PlayerAnimationKind.h"
#include "game/services/AnimatorStateController.h"
#include "support/EngineFixture.h"

namespace {

using Kind = PlayerAnimationKind;

// A character whose animator has the player's four states: Idle first (the default), an attack of 0.5 s that
// goes back to Idle by itself, a walk and a death.
class AnimatorStateControllerTest : public Testing::EngineFixture {
protected:
    AnimatorStateControllerTest() {
        auto controller = std::make_shared<Engine::AnimatorController>("Character");
        controller->AddState("Idle", std::make_shared<Engine::AnimationClip>("Idle", 1.0f, true));
        controller->AddState("Attack", std::make_shared<Engine::AnimationClip>("Attack", 0.5f), 1.0f, "Idle");
        controller->AddState("Walk", std::make_shared<Engine::AnimationClip>("Walk", 0.5f, true));
        controller->AddState("Dead", std::make_shared<Engine::AnimationClip>("Dead", 0.4f));
        object = Engine::GameObject::Create("Character");
        animator = object->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        states = std::make_unique<AnimatorStateController<Kind>>(animator);
        // Lets the animator enter its default state, so tests start with Idle reported as current.
        Frames(2);
    }

    Engine::GameObject* object = nullptr;
    Engine::Animator* animator = nullptr;
    std::unique_ptr<AnimatorStateController<Kind>> states;
};

TEST(AnimatorStateControllerTableTest, ThePlayerTableHoldsExactlyItsFourStates) {
    // The table of names does not depend on an animator, so it can be read with a null one.
    AnimatorStateController<Kind> states(nullptr);
    EXPECT_EQ(states.StateNames().size(), 4u);
    EXPECT_EQ(states.StateNames().at(Kind::Walk), "Walk");
    EXPECT_EQ(states.StateNames().at(Kind::Dead), "Dead");
    // Without an animator the request is still recorded, but nothing plays it.
    states.Play(Kind::Attack, 0, 0.0f);
    EXPECT_EQ(states.CurrentState(), Kind::Attack);
    EXPECT_FALSE(states.IsCurrent(Kind::Attack)) << "no animator to report it";
}

TEST_F(AnimatorStateControllerTest, TheAskedStateIsCurrentAtOnceAndTheAnimatorsOnceItSwitches) {
    ASSERT_TRUE(states->IsCurrent(Kind::Idle));
    states->Play(Kind::Walk, 0, 0.0f);
    EXPECT_EQ(states->CurrentState(), Kind::Walk);
    EXPECT_FALSE(states->IsCurrent(Kind::Walk)) << "the animator switches at its next update";
    EXPECT_TRUE(states->IsCurrent(Kind::Idle));
    Frames(1);
    EXPECT_TRUE(states->IsCurrent(Kind::Walk));
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    // The update that makes the switch does not advance the new state, so it stands at 0 after one
    // frame.
    EXPECT_FLOAT_EQ(states->NormalizedTime(), 0.0f);
    Frames(6);
    // Six frames of 1/60 s are 0.1 s, which is 0.2 of the 0.5 s clip.
    EXPECT_NEAR(states->NormalizedTime(), 6.0f / 60.0f / 0.5f, 1e-4f) << "read from the animator";

    states->CrossFade(Kind::Dead, 0.1f, 0, 0.0f);
    EXPECT_EQ(states->CurrentState(), Kind::Dead);
    Frames(1);
    // During a cross-fade the target state already counts as the current one, although the
    // transition is still running.
    EXPECT_TRUE(states->IsCurrent(Kind::Dead));
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorStateControllerTest, PlayingTheAttackAgainRestartsItAndItsEndIsTheAnimatorsOwn) {
    states->Play(Kind::Attack, 0, 0.0f);
    // One frame makes the switch and twelve advance it: 0.2 s of a 0.5 s clip, or about 0.4. This
    // is well past the start, so the restart below is visible.
    Frames(13);
    ASSERT_TRUE(states->IsCurrent(Kind::Attack));
    const float midway = states->NormalizedTime();
    ASSERT_GT(midway, 0.3f);
    states->Play(Kind::Attack, 0, 0.0f);
    Frames(1);
    EXPECT_TRUE(states->IsCurrent(Kind::Attack));
    EXPECT_FLOAT_EQ(states->NormalizedTime(), 0.0f) << "from the start again";

    // The animator goes back to Idle by itself; the controller still names the state last asked for.
    Frames(40);
    // Forty frames are about 0.67 s, longer than the 0.5 s attack, so it has ended by itself.
    EXPECT_TRUE(states->IsCurrent(Kind::Idle));
    EXPECT_FALSE(states->IsCurrent(Kind::Attack));
    EXPECT_EQ(states->CurrentState(), Kind::Attack);
}

TEST_F(AnimatorStateControllerTest, AnAnimatorThatIsGoneIsNoLongerDriven) {
    Engine::Object::Destroy(object);
    // Destruction takes effect as the frame runs, so a frame has to pass before the animator is
    // gone.
    Frames(1);
    states->Play(Kind::Walk, 0, 0.0f);
    states->CrossFade(Kind::Dead, 0.1f, 0, 0.0f);
    // Requests are still recorded after the animator is gone, so the last one, Dead, is named
    // here; the values read from the animator fall back to false and 0.
    EXPECT_EQ(states->CurrentState(), Kind::Dead);
    EXPECT_FALSE(states->IsCurrent(Kind::Dead));
    EXPECT_EQ(states->NormalizedTime(), 0.0f);
}

}  // namespace
