/*
 * Drives one real card view through its async moves and checks its place, turn, scale and drawing
 * order on the way and at the end. A test starts a task and then steps bench frames, because the
 * moves advance only with them. They follow the card clock, which can be paused, except the flight
 * to the new-card slot, which runs on engine time. The blending of angles is checked apart, with
 * no bench.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "game/battle/BattleCardAssets.h"
#include "game/battle/BattleCardView.h"
#include "support/BattleBench.h"

namespace {

using Engine::Vector3;

// Compares raw components, so 360 and 0 count as different; the expected angles must be written in
// the form the view reports.
void ExpectEuler(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.05f) << what;
}

TEST(BattleCardViewBlendTest, EulerAnglesBlendComponentByComponent) {
    ExpectEuler(BattleCardView::BlendEuler({0, 180, 0}, {0, 0, 0}, 0.5f), {0, 90, 0}, "not along the shortest arc");
    ExpectEuler(BattleCardView::BlendEuler({0, 180, 0}, {0, 0, 0}, -0.3f), {0, 180, 0}, "t at or below 0 is the start");
    ExpectEuler(BattleCardView::BlendEuler({0, 0, 0}, {0, 0, 10}, 1.7f), {0, 0, 10}, "t capped at 1");
    // The shortest way from 350 to 0 would pass 355; the plain average is (350 + 0) / 2 = 175.
    ExpectEuler(BattleCardView::BlendEuler({0, 0, 350}, {0, 0, 0}, 0.5f), {0, 0, 175}, "in degrees, unwrapped");
}

// One battle card view on the bench's lane canvas, moved by hand.
class BattleCardViewTest : public Testing::BattleBench {
protected:
    // When a fatal failure happens here gtest skips the test body, so the tests may use view
    // without checking it.
    void SetUp() override {
        Start({.data = Testing::BattleData::Shipped, .mainCanvas = true});
        ASSERT_FALSE(HasFatalFailure());
        view = BattleCardAssets::BuildBattleCard(Locator(LocatorKind::CardDeck));
        Step();
    }
    // Tells moves that still hold this token to stop, also when a test ended early.
    void TearDown() override { cts.Cancel(); }

    template <class T>
    bool Run(Engine::Task<T>& task, int maxFrames = 600) {
        // A task does nothing until it is started. False means it was still running after
        // maxFrames.
        task.Start();
        return StepUntil([&] { return task.IsCompleted(); }, maxFrames);
    }
    // The turn is on the card root; position and scale are on the view's own transform.
    Vector3 RootEuler() const { return view->CardRootTransform()->EulerAngles(); }
    Vector3 Far() const { return Locator(LocatorKind::CardLaneEnd)->Position(); }

    BattleCardView* view = nullptr;
    Engine::CancellationTokenSource cts;
};

TEST_F(BattleCardViewTest, AFaceDownCardTurnsOverOnItsWayToTheLane) {
    view->Setup(false);
    EXPECT_TRUE(view->IsShowingBack());
    Engine::Task<void> move = view->MoveToLaneAsync(0.5f, Far(), cts.Token());
    move.Start();
    ASSERT_TRUE(StepUntil([&] { return RootEuler().y <= 100.0f; }, 60));
    // Turning 180 degrees in 0.5 s averages 6 a frame, so the first frame at or below 100 need not
    // hit 90 exactly, hence the margin of 7.
    EXPECT_NEAR(RootEuler().y, 90.0f, 7.0f) << "its edge half-way";
    ASSERT_TRUE(StepUntil([&] { return move.IsCompleted(); }, 60));
    move.GetResult();
    ExpectEuler(RootEuler(), BattleCardView::kFaceUp, "its front at the end");
    EXPECT_FALSE(view->IsShowingBack());
    EXPECT_NEAR((view->GetTransform()->Position() - Far()).x, 0.0f, 1e-3f);
    EXPECT_EQ(view->GetTransform()->GetSiblingIndex(), view->GetTransform()->Parent()->ChildCount() - 1)
        << "sibling index -1: drawn over the others";
}

TEST_F(BattleCardViewTest, GrowingAtTheActivationPointShrinksBackInTheGraveyard) {
    view->GetTransform()->SetLocalScale({1.4f, 1.4f, 1.0f});
    Engine::Task<void> grow = view->MoveToActivateAsync(0.25f, Locator(LocatorKind::CardActivate)->Position(), cts.Token());
    ASSERT_TRUE(Run(grow));
    // The growth multiplies the scale the card already has: 1.4 * 1.25 = 1.75. The graveyard move
    // below ends at 1 all the same.
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 1.4f * 1.25f, 1e-4f);
    Engine::Task<void> shake = view->ShakeAsync(0.12f, cts.Token());
    ASSERT_TRUE(Run(shake));
    ExpectEuler(RootEuler(), {0, 0, 0}, "upright after the shake");
    Engine::Task<void> fall = view->MoveToGraveyardAsync(0.3f, Locator(LocatorKind::CardGraveyard)->Position(), cts.Token());
    ASSERT_TRUE(Run(fall));
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(BattleCardViewTest, ThePausedCardClockHoldsEveryMoveButThePickedCardsFlight) {
    GameClocks::CardClock().SetPaused(true);
    const Vector3 start = view->GetTransform()->Position();
    Engine::Task<void> ride = view->MoveToLaneEndAsync(0.2f, Far(), cts.Token());
    ride.Start();
    // Five times the length of the move, so an unpaused card would long have arrived.
    Step(60);
    EXPECT_FALSE(ride.IsCompleted());
    EXPECT_LT(Vector3::Distance(view->GetTransform()->Position(), start), 1e-5f);
    cts.Cancel();
    Step(2);
    EXPECT_EQ(ride.Status(), Engine::TaskStatus::Canceled) << "a cancelled move ends where it stands";
    EXPECT_LT(Vector3::Distance(view->GetTransform()->Position(), start), 1e-5f);

    // A cancelled source stays cancelled, so the next move needs a fresh one.
    Engine::CancellationTokenSource second;
    view->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.0f});
    Engine::Task<void> toSlot = view->MoveToNewCardAsync(Locator(LocatorKind::NewCard)->Position(), second.Token());
    // Twelve frames are 0.2 s, twice what the flight needs, and the card clock is still paused.
    ASSERT_TRUE(Run(toSlot, 12)) << "0.1 s of engine time";
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    // The clock is reached through a static call and does not belong to this view, so the pause is
    // taken back.
    GameClocks::CardClock().SetPaused(false);
}

TEST_F(BattleCardViewTest, TheWayBackEndsWhenBothTimersHaveRun) {
    // Another card under the deck, drawn over this one until a fifth of the way back.
    BattleCardAssets::BuildBattleCard(Locator(LocatorKind::CardDeck));
    Step();
    ASSERT_EQ(view->GetTransform()->GetSiblingIndex(), 0);
    Engine::Task<void> back = view->MoveToDeckAsync(0.5f, Locator(LocatorKind::CardDeck)->Position(), cts.Token());
    back.Start();
    // The way back takes 30 frames, and a fifth of it is 6: after 4 frames the card is still below
    // the other, after 8 it is on top.
    Step(4);
    EXPECT_EQ(view->GetTransform()->GetSiblingIndex(), 0);
    Step(4);
    EXPECT_EQ(view->GetTransform()->GetSiblingIndex(), 1) << "on top from a fifth of the way";
    EXPECT_FALSE(back.IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return back.IsCompleted(); }, 60));
    ExpectEuler(RootEuler(), BattleCardView::kFaceDown, "face down in the deck");
    EXPECT_TRUE(view->IsShowingBack());
}

TEST_F(BattleCardViewTest, TheParticleGrowsWithTheCardFace) {
    ParticleController* sparks = view->ActivateParticle();
    ASSERT_NE(sparks, nullptr);
    const Vector3 base = sparks->GetTransform()->LocalScale();
    // The factor applies to the particle's own scale, so 0.7 gives 0.7 times base.
    view->PlayActivateParticle(0.7f);
    EXPECT_NEAR(sparks->GetTransform()->LocalScale().x, base.x * 0.7f, 1e-5f);
    EXPECT_TRUE(sparks->IsPlaying());
}

}  // namespace
