/*
 * Checks that the play time counter turns its ticks into whole seconds of combat clock time. The
 * fixture runs engine frames and ticks the counter once after each, so every tick has a new frame
 * behind it. Pauses and speeds are global state shared by all clocks, so they are put back around
 * each test and again before each row of the clock table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/GameTimeScale.h"
#include "support/EngineFixture.h"

namespace {

class BattlePlayTimeCounterTest : public Testing::EngineFixture {
protected:
    // Clocks and time scale are reached through static calls, so a pause or speed left by one test
    // would still hold in the next. Resetting on both sides covers what came before and what this
    // test leaves.
    BattlePlayTimeCounterTest() { ResetTime(); }
    ~BattlePlayTimeCounterTest() override { ResetTime(); }
    static void ResetTime() {
        GameClocks::ResetAll();
        GameTimeScale::ClearPause();
        GameTimeScale::ClearNormalSpeed();
        GameTimeScale::SetBaseSpeed(1.0f);
    }
    // Frames at 1/60 s, the counter ticked in each as the battle does.
    void Fight(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            counter.Tick();
        }
    }

    BattlePlayTimeCounter counter;
    std::vector<int> reported;
};

TEST_F(BattlePlayTimeCounterTest, TickingBeforeSetupCountsNothing) {
    Fight(120);
    EXPECT_EQ(counter.Seconds(), 0);
    counter.Setup(0, [this](int s) { reported.push_back(s); });
    // 59 frames are 59/60 s, just short of a second, so a report here could come only from the 120
    // frames ticked before Setup.
    Fight(59);
    EXPECT_TRUE(reported.empty()) << "the time before Setup was not kept";
}

TEST_F(BattlePlayTimeCounterTest, ASavedTotalIsReportedAtOnceThenEachNewSecond) {
    counter.Setup(100, [this](int s) { reported.push_back(s); });
    EXPECT_EQ(counter.Seconds(), 100);
    Fight(1);
    EXPECT_EQ(reported, std::vector<int>{100});
    // With the frame above this makes 61 frames, or 61/60 s: past one second and short of two, so
    // exactly one new value, 101, follows the saved 100.
    Fight(60);
    EXPECT_EQ(reported, (std::vector<int>{100, 101}));
    EXPECT_EQ(counter.Seconds(), 101);
}

struct ClockCase {
    const char* name;
    float battleSpeed;
    bool pauseCombat;
    bool pauseCards;
    bool pauseGame;
    int secondsAfterFourRealSeconds;
};

// Four seconds of frames on each clock setting; only the combat channel's time counts.
const ClockCase kClocks[] = {
    {"running", 1.0f, false, false, false, 4},
    {"faster battle", 1.5f, false, false, false, 6},
    {"menu open (combat channel paused)", 1.0f, true, false, false, 0},
    {"cards returning (card channel paused)", 1.0f, false, true, false, 4},
    {"game paused", 1.5f, false, false, true, 0},
};

TEST_F(BattlePlayTimeCounterTest, OnlyTheRunningCombatClockCounts) {
    for (const ClockCase& c : kClocks) {
        SCOPED_TRACE(c.name);
        ResetTime();
        GameTimeScale::SetBaseSpeed(c.battleSpeed);
        if (c.pauseCombat) GameClocks::CombatClock().SetPaused(true);
        if (c.pauseCards) GameClocks::CardClock().SetPaused(true);
        if (c.pauseGame) GameTimeScale::SetPaused(true);
        BattlePlayTimeCounter fresh;
        // Without a callback the counter must still pass each second mark and keep its total.
        fresh.Setup(0, nullptr);
        // The one frame beyond 240 takes the sum clear of the whole second: 241/60 is about 4.02 s
        // at speed 1, giving 4, and about 6.03 s at speed 1.5, giving 6.
        for (int i = 0; i < 4 * 60 + 1; ++i) {
            Frames(1);
            fresh.Tick();
        }
        EXPECT_EQ(fresh.Seconds(), c.secondsAfterFourRealSeconds);
    }
}

}  // namespace
