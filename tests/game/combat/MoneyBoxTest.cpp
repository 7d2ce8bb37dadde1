/*
 * Drives the money model through its real drop path and watches the coins fly and the box count
 * up. The fixture starts a bench with the main canvas, and each test then adds money, drops coins
 * and steps frames until the model has no pending drops. The balance in the model changes at once
 * while the shown value catches up later, so most checks first wait for the drops and then step
 * some more frames for the counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/MoneyBoxView.h"
#include "game/combat/MoneyBulletView.h"
#include "support/BattleBench.h"

namespace {

class MoneyBoxTest : public Testing::BattleBench {
protected:
    void SetUp() override {
        Start({.mainCanvas = true});
        ASSERT_FALSE(HasFatalFailure());
        money = Resolve<MoneyModel>();
        box = Combat().moneyBox.Get();
        ASSERT_NE(box, nullptr);
        shooting = box->ShootingView();
    }
    // One coin as the enemy service drops it.
    void DropCoin(Engine::Vector3 from = {1.0f, 0.0f, 0.0f}) {
        // The add comes first because the drop carries the new balance: ten coins from 0 carry 1,
        // 2 and so on up to 10.
        money->Add(1, false);
        money->Drop(money->GetValue(), from);
    }

    std::shared_ptr<MoneyModel> money;
    MoneyBoxView* box = nullptr;
    MoneyShootingView* shooting = nullptr;
};

TEST_F(MoneyBoxTest, ARingOfTenFliesTenCoinsAndCountsUpAsTheyLand) {
    ASSERT_EQ(shooting->Bullets().size(), 10u);
    DropCoin();
    EXPECT_EQ(shooting->NextIndex(), 1);
    for (int i = 1; i < 10; ++i) DropCoin();
    // The tenth drop takes the last coin of the ring, so the index wraps from 9 back to 0.
    EXPECT_EQ(shooting->NextIndex(), 0);
    EXPECT_EQ(shooting->FlyingCount(), 10);
    EXPECT_EQ(box->ShownValue(), 0) << "nothing counts before a coin lands";
    std::vector<int> shown;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Keeps only changes of the shown value, so the check below can prove that the counter
            // never runs backwards.
            if (shown.empty() || shown.back() != box->ShownValue()) shown.push_back(box->ShownValue());
            return !money->HasPendingDrops();
        },
        600));
    Step(20);
    EXPECT_EQ(box->ShownValue(), 10);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
}

// More coins than the ring holds: a drop that finds its coin flying settles at once, in order.
TEST_F(MoneyBoxTest, ABurstOfFiftyIntoARingOfTenSettlesEveryDrop) {
    struct Case {
        int coins;
        int framesApart;
    };
    for (const Case c : {Case{50, 0}, Case{50, 2}}) {
        SCOPED_TRACE(c.framesApart);
        // The second case goes on from the balance the first one left, 50, and must end at 100;
        // hence every check is relative to the start.
        const int start = money->GetValue();
        for (int i = 0; i < c.coins; ++i) {
            DropCoin();
            Step(c.framesApart);
        }
        EXPECT_LE(shooting->FlyingCount(), 10);
        ASSERT_TRUE(StepUntil([&] { return !money->HasPendingDrops(); }, 900)) << money->PendingDropCount();
        Step(90);
        EXPECT_EQ(money->GetValue(), start + c.coins);
        EXPECT_EQ(box->ShownValue(), start + c.coins);
        EXPECT_EQ(shooting->FlyingCount(), 0);
    }
}

// A coin destroyed on its way (down or into the box) still settles its drop, and nothing moves the dead coin.
TEST_F(MoneyBoxTest, ACoinDestroyedInFlightStillSettlesItsDrop) {
    for (int framesBeforeDestroy : {5, 50}) {
        SCOPED_TRACE(framesBeforeDestroy);
        const int start = money->GetValue();
        // Read before the drop, which moves the index on to the next coin. The second round
        // therefore uses another coin than the one destroyed in the first.
        const size_t index = static_cast<size_t>(shooting->NextIndex());
        DropCoin();
        MoneyBulletView* coin = shooting->Bullets()[index].Get();
        ASSERT_NE(coin, nullptr);
        Step(framesBeforeDestroy);
        // Without this the coin might have landed already, and destroying it would prove nothing
        // about a flight.
        ASSERT_TRUE(coin->IsShooting());
        Engine::Object::Destroy(coin->GetGameObject());
        ASSERT_TRUE(StepUntil([&] { return !money->HasPendingDrops(); }, 600)) << money->PendingDropCount();
        EXPECT_EQ(money->GetValue(), start + 1);
    }
}

TEST_F(MoneyBoxTest, RestoresJumpAndPurchasesCount) {
    money->SetValue(250);
    EXPECT_EQ(box->ShownValue(), 250) << "a restore shows at once";
    money->Add(-100, true);
    // The purchase takes 250 down to 150 gradually: after 30 frames the counter is strictly
    // between the two, after 62 it has arrived.
    Step(30);
    EXPECT_GT(box->ShownValue(), 150);
    EXPECT_LT(box->ShownValue(), 250);
    Step(32);
    EXPECT_EQ(box->ShownValue(), 150);
}

TEST_F(MoneyBoxTest, CoinsStandStillWhileTheEffectClockIsPaused) {
    DropCoin();
    Step(10);
    const Engine::Vector3 at = shooting->Bullets()[0]->GetTransform()->Position();
    GameClocks::EffectClock().SetPaused(true);
    Step(60);
    EXPECT_EQ(shooting->Bullets()[0]->GetTransform()->Position(), at);
    // The clock has to run again before the wait, since a coin held in the air never settles its
    // drop.
    GameClocks::EffectClock().SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return !money->HasPendingDrops(); }, 600));
    EXPECT_FALSE(shooting->Bullets()[0]->IsShooting());
}

}  // namespace
