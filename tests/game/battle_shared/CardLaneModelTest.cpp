/*
 * Drives a card lane by hand-chosen time steps, without an engine, and watches three things: the
 * countdown that sends cards out of the deck, the deck and graveyard counts, and the state built
 * on them. A lane needs a timing, cards, the running state and a started countdown before a tick
 * can fire. Cards then come back through the graveyard, and a new countdown opens the next cycle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle_shared/CardLaneModel.h"

namespace {

class CardLaneModelTest : public ::testing::Test {
protected:
    CardLaneModelTest() {
        // One second between cards makes Tick(1.0f) worth exactly one interval, so the tests can
        // count cards by ticks.
        timing->NextCardInterval = 1.0f;
        lane.SetTiming(timing);
    }

    // One tick; the list positions that left the deck go to `left`, the timer calls are counted.
    void Tick(float dt) {
        lane.TickActivationTimer(
            dt, [this] { ++timerCalls; }, [this](int n) { left.push_back(n); });
    }

    std::shared_ptr<CardLaneTiming> timing = std::make_shared<CardLaneTiming>();
    CardLaneModel lane;
    int timerCalls = 0;
    std::vector<int> left;
};

TEST_F(CardLaneModelTest, ACycleRunsTheCountersAndStates) {
    std::vector<CardLaneState> states;
    auto sub = lane.StateChanged().Subscribe([&](CardLaneState s) { states.push_back(s); });
    lane.AddCards(3);
    EXPECT_EQ(lane.CardCount(), 3);
    EXPECT_EQ(lane.InDeckCount(), 3);
    lane.SetRunning();
    lane.StartActivationTimer();
    for (int i = 0; i < 3; ++i) Tick(1.0f);
    // The position handed out is the last one still in the deck, so three cards leave as 2, 1 and
    // 0.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(timerCalls, 3);
    EXPECT_EQ(lane.ActivationTimer(), 0.0f) << "the last card leaves without a reload";
    Tick(1.0f);
    EXPECT_EQ(left.size(), 3u) << "an empty pile never fires";
    for (int i = 0; i < 3; ++i) lane.OnCardToGraveyard();
    EXPECT_EQ(lane.State(), CardLaneState::AllInGraveyard);
    for (int i = 0; i < 3; ++i) lane.OnCardReturnedToDeck();
    EXPECT_EQ(lane.State(), CardLaneState::AllInDeck);
    EXPECT_EQ(lane.GraveyardCount(), 0);
    // The 16 ms tick that follows is far below the 1 s interval and still fires, and the lane goes
    // from AllInDeck to Running without a SetRunning call.
    lane.StartActivationTimerNow();
    Tick(0.016f);
    EXPECT_EQ(left.back(), 2) << "the next cycle starts at the next tick";
    EXPECT_EQ(states,
              (std::vector<CardLaneState>{CardLaneState::Stopped, CardLaneState::Running, CardLaneState::AllInGraveyard,
                                          CardLaneState::AllInDeck, CardLaneState::Running}));
}

TEST_F(CardLaneModelTest, TheCountdownFiresAtZeroAndDropsTheOvershoot) {
    lane.AddCards(5);
    lane.SetRunning();
    Tick(1.0f);
    EXPECT_TRUE(left.empty()) << "a timer at exactly 0 does not run";
    lane.StartActivationTimer();
    Tick(0.5f);
    EXPECT_TRUE(left.empty());
    Tick(0.5f);
    EXPECT_EQ(left, std::vector<int>{4}) << "a tick that brings it to exactly 0 fires";
    EXPECT_FLOAT_EQ(lane.ActivationTimer(), 1.0f);
    // The countdown stands at 1.0, so this overshoots by 0.7. Carrying the excess over would leave
    // 0.3, while a full reload gives 1.0.
    Tick(1.7f);
    EXPECT_FLOAT_EQ(lane.ActivationTimer(), 1.0f) << "a full reload, not the interval minus the excess";
    lane.StartActivationTimer();
    Tick(0.25f);
    // 1.0 less the 0.25 tick leaves 0.75. A second start that reloaded the countdown would read
    // 1.0 here.
    lane.StartActivationTimer();
    EXPECT_FLOAT_EQ(lane.ActivationTimer(), 0.75f) << "a running countdown keeps its remaining time";
}

TEST_F(CardLaneModelTest, StoppedOrSpentLanesAndEmptyDecksNeverFire) {
    lane.StartActivationTimerNow();
    lane.AddCards(2);
    Tick(1.0f);
    EXPECT_TRUE(left.empty()) << "stopped";
    CardLaneModel empty;
    empty.SetTiming(timing);
    empty.SetRunning();
    empty.StartActivationTimer();
    // Five intervals pass in one tick, so the empty deck is what holds the lane back. Nothing
    // fires, and the null timer callback is not needed.
    empty.TickActivationTimer(5.0f, nullptr, [this](int n) { left.push_back(n); });
    EXPECT_TRUE(left.empty()) << "a deck of 0 cards";
}

TEST_F(CardLaneModelTest, CountersNeverFallBelowZero) {
    // No card went to the graveyard first, so its count has to stay at 0 instead of going to -1,
    // while the deck count still rises from 0 to 1.
    lane.OnCardReturnedToDeck();
    EXPECT_EQ(lane.GraveyardCount(), 0);
    EXPECT_EQ(lane.InDeckCount(), 1) << "the card still counts into the deck";
    lane.CountActivation();
    EXPECT_EQ(lane.ActivationCount(), 1);
}

TEST_F(CardLaneModelTest, WithoutATimingTheCountdownDoesNotStart) {
    CardLaneModel bare;
    bare.StartActivationTimer();
    EXPECT_EQ(bare.ActivationTimer(), 0.0f);
}

}  // namespace
