#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "support/BattleBench.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

class CardLaneScreenshotTest : public Testing::BattleBench {};

// The lane with faces in mid-flight: one card turning over onto the belt, cards riding it, one fired at the
// activation point and the first ones in the graveyard pile, the rest face down on the deck.
TEST_F(CardLaneScreenshotTest, TheLaneInMidFlightMatchesItsGoldenImage) {
    Engine::Screen::SetResolution(540, 960);
    Start({.data = Testing::BattleData::Shipped, .saveData = Deck({1, 5, 9, 13, 17, 21, 29, 41, 2, 45}), .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    Arrive();
    Resolve<BattleBgModel>()->ChangeBackground(1);
    KeepFrames();
    StartLane();
    ASSERT_TRUE(StepUntil([&] { return Lane().InDeckCount() == 5; }, 900));
    bool fired = false;
    std::vector<Engine::DisposablePtr> subs;
    for (const auto& card : Deck().Cards())
        subs.push_back(card->Activated().Subscribe([&](const CardActivation&) { fired = true; }));
    ASSERT_TRUE(StepUntil([&] { return fired; }, 300));
    for (const auto& sub : subs) sub->Dispose();
    Step(6);  // sparks on their way, the card shaking
    Testing::TempFolder folder;
    const std::string path = (folder.Path() / "lane.png").string();
    ASSERT_TRUE(RenderScreenshot(path));

    // Glyph edges and filtering may move by a shade between library versions: count clearly different pixels.
    const auto golden = Testing::GoldenPath("game/battle/golden/CardLane.png");
    Testing::ImageDifference difference;
    Testing::CompareWithGolden(path, golden, 24, difference);
    if (HasFatalFailure()) return;
    EXPECT_LT(difference.differing, difference.width * difference.height / 200) << "pixels differing from " << golden;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

}  // namespace
