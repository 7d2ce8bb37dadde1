/*
 * Puts the shipped player on the bench and checks that its view and its model keep step in both
 * directions. Commands on the model must show as poses, flashes and jumps in the view, while the
 * height of the jump must come back as the model's position. Results are read some frames after
 * their cause, because poses and positions are passed on by later updates, so the step counts
 * between an action and its check matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/PlayerBodyCollision.h"
#include "support/BattleBench.h"

namespace {

using Engine::Vector3;

class PlayerBenchTest : public Testing::BattleBench {
protected:
    void SetUp() override {
        Start({.data = Testing::BattleData::Shipped, .combat = true});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Player(), nullptr);
        model = Resolve<PlayerModel>();
    }
    // Looks a part up by its path below the player and gives null when there is none. The two
    // helpers below use the result unchecked, so their paths must exist.
    Engine::GameObject* Part(const char* name) const {
        Engine::Transform* found = Player()->GetTransform()->Find(name);
        return found ? found->GetGameObject() : nullptr;
    }
    float MaskAlpha() const {
        return Part("HeightRoot/CharaRoot/DamageMask")->GetComponent<Engine::CanvasGroup>()->Alpha();
    }
    bool PoseShown(const char* pose) const {
        return Part((std::string("HeightRoot/CharaRoot/CharaTransform/") + pose).c_str())->ActiveSelf();
    }
    // Goes through the body's collision component, as a real hit would, and not straight to the
    // model.
    void Hit(float power) {
        Player()->GetGameObject()->GetComponentInChildren<PlayerBodyCollision>()->TakeDamage(
            std::make_shared<const AttackData>(power, SoundId::SE_WeaponHit));
    }

    std::shared_ptr<PlayerModel> model;
};

TEST_F(PlayerBenchTest, TheKnightStandsAtItsAnchorAndTheModelKnowsWhere) {
    Engine::Transform* anchor = Canvas()->GetLocator(LocatorKind::Player);
    EXPECT_EQ(Player()->GetTransform()->Parent(), anchor);
    const Vector3 p = model->GetPosition();
    EXPECT_NEAR(p.x, anchor->Position().x, 1e-4f);
    EXPECT_NEAR(p.y, anchor->Position().y, 1e-4f);
    EXPECT_TRUE(PoseShown("Knight"));
    EXPECT_FALSE(PoseShown("KnightDead"));
}

TEST_F(PlayerBenchTest, AHitOnTheBodyFlashesAndShakesButAShieldedOneDoesNot) {
    model->AddShield(30);
    Hit(25);
    Step();
    // 30 of shield less 25 of power leaves 5, and no health is lost.
    EXPECT_EQ(model->Shield().Value(), 5);
    EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f) << "the shield took it all: no flash";
    Hit(25);
    // The remaining 5 of shield go first, so 20 of the 25 reach the health, and this time the mask
    // flashes.
    EXPECT_FLOAT_EQ(model->GetHp(), model->MaxHp().Value() - 20);
    EXPECT_FLOAT_EQ(MaskAlpha(), 1.0f);
    // The fade is under way after 6 frames and over after 18; the shake gets 30 more to settle.
    Step(6);
    EXPECT_GT(MaskAlpha(), 0.0f);
    EXPECT_LT(MaskAlpha(), 1.0f);
    Step(12);
    EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f);
    Step(30);
    const Vector3 shaken = Part("HeightRoot/CharaRoot")->GetTransform()->LocalPosition();
    EXPECT_NEAR(shaken.x, 0.0f, 1e-3f) << "back in place after the shake";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(PlayerBenchTest, AJumpPeaksAfterHalfASecondLandsAfterOneAndIgnoresASecondRequest) {
    const float ground = model->GetPosition().y;
    int tops = 0;
    int ignoredTops = 0;
    const int startFrame = Engine::Time::FrameCount();
    int topFrame = -1;
    model->Jump(9.81f, [&] {
        ++tops;
        topFrame = Engine::Time::FrameCount();
    });
    Step(10);
    // Asked for in mid-air, 10 frames in. A jump that took it would rise higher and raise the
    // second counter.
    model->Jump(20.0f, [&] { ++ignoredTops; });
    Step(20);
    EXPECT_GT(model->GetPosition().y, ground) << "the model follows the jump";
    EXPECT_TRUE(Part("HeightRoot/CharaRoot/KnightJump")->ActiveSelf()) << "the jump pose in the air";
    ASSERT_TRUE(StepUntil([&] { return tops == 1; }, 60));
    // The top is due 30 frames after the start, give or take two.
    EXPECT_NEAR((topFrame - startFrame) / 60.0f, 0.5f, 2.0f / 60.0f);
    // Height gained: about power^2 x 1.53 local units (a little less, stepped at 60 frames a second).
    const float peak = Part("HeightRoot")->GetTransform()->LocalPosition().y;
    // 9.81 x 9.81 x 1.53 is about 147 units; the tolerance of 10 covers the loss from stepping.
    EXPECT_NEAR(peak, 9.81f * 9.81f * 1.53f, 10.0f);
    GameClocks::CombatClock().SetPaused(true);
    Step(60);
    EXPECT_NEAR(Part("HeightRoot")->GetTransform()->LocalPosition().y, peak, 1e-3f) << "hangs while paused";
    GameClocks::CombatClock().SetPaused(false);
    // Half a second of falling is 30 frames, with two to spare.
    Step(32);
    EXPECT_NEAR(Part("HeightRoot")->GetTransform()->LocalPosition().y, 0.0f, 1e-4f);
    // The view has landed, but the model's position and then the pose follow in later frames,
    // hence the single steps.
    Step();
    EXPECT_NEAR(model->GetPosition().y, ground, 1e-4f);
    EXPECT_EQ(tops, 1);
    EXPECT_EQ(ignoredTops, 0);
    Step();
    EXPECT_FALSE(Part("HeightRoot/CharaRoot/KnightJump")->ActiveSelf());
    EXPECT_TRUE(PoseShown("Knight")) << "idle again on the ground";
}

TEST_F(PlayerBenchTest, AnimationsFollowTheModelThroughAttackDeathAndRevive) {
    model->PlayAttack();
    Step(2);
    EXPECT_TRUE(PoseShown("KnightAttack"));
    Step(30);
    EXPECT_TRUE(PoseShown("Knight")) << "the attack goes back to idle";
    model->PlayWalk();
    Step(2);
    EXPECT_TRUE(PoseShown("KnightWalk"));
    // Far more than the full health, so that one hit kills.
    Hit(100000);
    Step(2);
    EXPECT_EQ(model->State().Value(), PlayerState::Dead);
    EXPECT_TRUE(PoseShown("KnightDead"));
    model->Revive();
    Step(2);
    EXPECT_TRUE(PoseShown("Knight"));
    // A revived player comes back with half of its health.
    EXPECT_FLOAT_EQ(model->HpRate().Value(), 0.5f);
}

}  // namespace
