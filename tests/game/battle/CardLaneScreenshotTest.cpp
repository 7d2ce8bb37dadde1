#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "support/BattleBench.h"
#include "support/TempFolder.h"

namespace {

class CardLaneScreenshotTest : public Testing::BattleBench {};

// The lane with faces in mid-flight: one card turning over onto the belt, cards riding it, one fired at the
// activation point and the first ones in the graveyard pile, the rest face down on the deck.
TEST_F(CardLaneScreenshotTest, TheLaneInMidFlightMatchesItsGoldenImage) {
    Engine::Screen::SetResolution(540, 960);
    Start({.data = Testing::BattleData::Shipped, .saveData = Deck({1, 5, 9, 13, 17, 21, 29, 41, 2, 45})});
    ASSERT_FALSE(HasFatalFailure());
    RevealScene();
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
    ASSERT_TRUE(Screenshot(path));

    const char* assets = std::getenv("VESSIN_ASSETS");
    const auto golden = (assets ? std::filesystem::path(assets).parent_path() / "tests" / "game" / "battle"
                                : std::filesystem::path(__FILE__).parent_path()) /
                        "data" / "card_lane.png";
    if (std::getenv("VESSIN_UPDATE_GOLDEN"))
        std::filesystem::copy_file(path, golden, std::filesystem::copy_options::overwrite_existing);
    const auto drawn = Engine::Texture::Load(path);
    const auto expected = Engine::Texture::Load(golden.string());
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(expected, nullptr) << "no golden image at " << golden;
    ASSERT_EQ(drawn->Width(), expected->Width());
    ASSERT_EQ(drawn->Height(), expected->Height());
    // Glyph edges and filtering may move by a shade between library versions: count clearly different pixels.
    int different = 0;
    const auto& a = drawn->Pixels();
    const auto& b = expected->Pixels();
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])));
        if (d > 24) ++different;
    }
    EXPECT_LT(different, drawn->Width() * drawn->Height() / 200) << "pixels differing from " << golden;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

}  // namespace
