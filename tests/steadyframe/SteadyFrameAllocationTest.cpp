#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/physics2d/Physics2DWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

#include "support/BattleFrameScene.h"
#include "support/CountingOperatorNew.h"
#include "support/EngineFixture.h"

namespace {

// A frame built headless, or as a window builds it: with its draw list. A text whose value changes is laid out
// again for drawing, into the buffers its earlier layout kept; an unchanged one is drawn from its layout.
struct SteadyCase {
    const char* name;
    bool drawList;
    bool changeTexts;
    friend void PrintTo(const SteadyCase& c, std::ostream* os) { *os << c.name; }
};

class SteadyFrameAllocationTest : public Testing::EngineFixture, public ::testing::WithParamInterface<SteadyCase> {};

// A battle-sized scene keeps running without asking the heap for anything: updates, tweens, sequences, layout,
// texts, trigger contacts, ticking scopes, waiting tasks and streams, and the draw list of a window's frame.
TEST_P(SteadyFrameAllocationTest, SteadyBattleFramesAllocateNothing) {
    const SteadyCase& c = GetParam();
    Testing::BattleFrameScene scene;
    size_t drawn = 0;
    if (c.drawList)
        runtime->GetService<Engine::UiSystem>().SetDrawListConsumer(
            [&drawn](const Engine::DrawList& list) { drawn = list.Size(); });
    // Two periods settle every list at its largest size.
    for (int i = 0; i < 2 * Testing::BattleFrameScene::kFramePeriod; ++i) {
        scene.Drive();
        Frames(1);
    }
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 600; ++i) {
        scene.Drive(c.changeTexts);
        Frames(1);
    }
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 0) << "heap allocations over 600 steady frames";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    // The scene did its work, and the counter does see allocations.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 400);
    EXPECT_GT(scene.Blows(), 0);
    EXPECT_GT(Engine::Physics2DWorld::Get().ContactCount(), 0);
    if (c.drawList) {
        EXPECT_GT(drawn, 250u) << "the canvas's images and texts";
    }
    runtime->GetService<Engine::UiSystem>().SetDrawListConsumer(nullptr);
    Testing::AllocationCounter::Start();
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, SteadyFrameAllocationTest,
                         ::testing::Values(SteadyCase{"headless_with_changing_texts", false, true},
                                           SteadyCase{"drawn_with_texts_unchanged", true, false},
                                           SteadyCase{"drawn_with_changing_texts", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
