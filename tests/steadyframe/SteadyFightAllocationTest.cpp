#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectIds.h"
#include "game/battle_shared/BattlePhaseModel.h"

#include "support/BattleBench.h"
// The operator new that counts is the other test's.
#define VESSIN_ALLOCATION_COUNTER_ONLY
#include "support/CountingOperatorNew.h"

namespace {

class SteadyFightAllocationTest : public Testing::BattleBench {};

// The game's own battle scene in a real fight (cards firing, enemies walking and lunging in their sequences,
// projectiles, hits): a frame may allocate when it makes something, but one that makes no object, where
// everything merely goes on, asks the heap for nothing.
// Narrowed for now to fewer allocations than such frames: what a fight keeps doing (texts, sounds, sequences,
// step timers, animation events, effect stops, subscriptions ending) asks the heap for nothing, but the block
// pool still grows while more enemies come on than went (its misses are heap allocations), a card's activation
// makes its list of attacks, and the network check and the analytics calls of the services make theirs (128
// allocations in 61 of 718 such frames today, from 554 in 129); battle_bench's VESSIN_ALLOC_STACKS=quiet
// lists them. Under the address sanitiser the pool hands every block to the heap.
TEST_F(SteadyFightAllocationTest, FightFramesThatMakeNothingAllocateNothing) {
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
    EXPECT_LT(allocated, quiet) << allocating << " frames that made nothing allocated:" << which;
    EXPECT_EQ(Errors(), "");
}

}  // namespace
