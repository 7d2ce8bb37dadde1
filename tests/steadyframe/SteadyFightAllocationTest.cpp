#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectIds.h"
#include "game/battle/BattlePhaseModel.h"

#include "support/BattleBench.h"
// The operator new that counts is the other test's.
#define VESSIN_ALLOCATION_COUNTER_ONLY
#include "support/CountingOperatorNew.h"

namespace {

class SteadyFightAllocationTest : public Testing::BattleBench {};

// The game's own battle scene in a real fight (cards firing, enemies walking and lunging in their sequences,
// projectiles, hits): a frame may allocate when it makes something, but one that makes no object, where
// everything merely goes on, asks the heap for nothing.
// Disabled until the fight's sounds, text layouts, lunges, step timers, coins and card moves stop allocating in
// such frames (about 1 in 4 of them allocates today); battle_bench's VESSIN_ALLOC_STACKS=quiet lists them.
TEST_F(SteadyFightAllocationTest, DISABLED_FightFramesThatMakeNothingAllocateNothing) {
    Start({.stage = 2, .data = Testing::BattleData::Shipped, .battleScene = true});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 900)) << Errors();
    // The fight's first moments make their lists grow to their size.
    Step(120);
    int frames = 0;
    int quiet = 0;
    int allocating = 0;
    long allocated = 0;
    std::string which;
    for (; frames < 900 && Phase() == BattlePhase::Battling; ++frames) {
        const int newest = Engine::LastObjectInstanceId();
        Testing::AllocationCounter::Start();
        Step();
        const long n = Testing::AllocationCounter::Stop();
        if (Engine::LastObjectInstanceId() != newest) continue;
        ++quiet;
        if (n == 0) continue;
        ++allocating;
        allocated += n;
        if (allocating <= 5) which += " frame " + std::to_string(frames) + ": " + std::to_string(n) + ";";
    }
    EXPECT_GT(frames, 600) << "the fight went on";
    EXPECT_GT(quiet, frames / 4) << "frames that made nothing";
    EXPECT_EQ(allocating, 0) << allocated << " allocations in frames that made nothing:" << which;
    EXPECT_EQ(Errors(), "");
}

}  // namespace
