#include <gtest/gtest.h>

#include <memory>

#include "engine/physics2d/Physics2DWorld.h"
#include "engine/tween/Tweens.h"

#include "support/BattleFrameScene.h"
#include "support/CountingOperatorNew.h"
#include "support/EngineFixture.h"

namespace {

using SteadyFrameAllocationTest = Testing::EngineFixture;

// A battle-sized scene keeps running without asking the heap for anything: updates, tweens, layout, texts that
// change, trigger contacts, ticking scopes, waiting tasks and streams.
TEST_F(SteadyFrameAllocationTest, SteadyBattleFramesAllocateNothing) {
    Testing::BattleFrameScene scene;
    // Two periods settle every list at its largest size.
    for (int i = 0; i < 2 * Testing::BattleFrameScene::kFramePeriod; ++i) {
        scene.Drive();
        Frames(1);
    }
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 600; ++i) {
        scene.Drive();
        Frames(1);
    }
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 0) << "heap allocations over 600 steady frames";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    // The scene did its work, and the counter does see allocations.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 300);
    EXPECT_GT(Engine::Physics2DWorld::Get().ContactCount(), 0);
    Testing::AllocationCounter::Start();
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 1);
}

}  // namespace
