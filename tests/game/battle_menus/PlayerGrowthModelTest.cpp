/*
 * Checks the growth model alone, with no battle or scene around it: clamping, the order of writes
 * and the level-up request. The maxima are set first in every test, because a level is clamped
 * against the maxima of that moment. The setters change levels, while a request is only announced
 * to subscribers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_menus/PlayerGrowthModel.h"

namespace {

// The lower rule wins over the maximum: with a maximum of 0, level 1 is cut to 0, yet level 0
// becomes 1 and isn't cut again.
struct ClampCase {
    int max;
    int level;
    int stored;
};

// Every ladder clamps alike: 0 or below becomes 1, otherwise at most the maximum (0 before the maxima are set).
const ClampCase kClamps[] = {
    {5, 3, 3}, {5, 5, 5}, {5, 8, 5}, {5, 0, 1}, {5, -5, 1}, {0, 1, 0}, {0, 4, 0}, {0, 0, 1}, {0, -1, 1},
};

TEST(PlayerGrowthModelTest, EachSetterClampsItsLevelAndStoresTheGrantedValueAsGiven) {
    for (const ClampCase& c : kClamps) {
        SCOPED_TRACE(::testing::Message() << "max " << c.max << " level " << c.level);
        PlayerGrowthModel model;
        model.SetMaxLevels(c.max, c.max, c.max);
        model.SetHpLevel(c.level, 40);
        model.SetDeckLevel(c.level, 1.25f);
        model.SetCarryOverLevel(c.level, 3);
        EXPECT_EQ(model.HpLevel(), c.stored);
        EXPECT_EQ(model.DeckLevel(), c.stored);
        EXPECT_EQ(model.CarryOverLevel(), c.stored);
        EXPECT_EQ(model.BonusHp(), 40);
        EXPECT_FLOAT_EQ(model.DeckPower(), 1.25f);
        EXPECT_EQ(model.CarryOverCount(), 3);
    }
}

TEST(PlayerGrowthModelTest, NewMaximaDoNotReclampUntilTheNextSet) {
    PlayerGrowthModel model;
    model.SetMaxLevels(10, 10, 10);
    model.SetDeckLevel(8, 2.0f);
    // The stored 8 now lies above the maximum of 4 and stays until the next set brings it down.
    model.SetMaxLevels(10, 4, 10);
    EXPECT_EQ(model.DeckLevel(), 8);
    model.SetDeckLevel(8, 2.0f);
    EXPECT_EQ(model.DeckLevel(), 4);
}

TEST(PlayerGrowthModelTest, TheLevelIsWrittenBeforeItsValue) {
    PlayerGrowthModel model;
    model.SetMaxLevels(5, 5, 5);
    std::vector<int> levelWhenBonusHeard;
    // Subscribing calls the handler at once, which gives the leading 0; the 2 shows the new level
    // in place when the bonus is announced.
    auto sub = model.BonusHpProperty().Subscribe([&](int) { levelWhenBonusHeard.push_back(model.HpLevel()); });
    model.SetHpLevel(2, 20);
    EXPECT_EQ(levelWhenBonusHeard, (std::vector<int>{0, 2}));
}

TEST(PlayerGrowthModelTest, ALevelUpRequestAnnouncesTheNextLevelAndChangesNothing) {
    PlayerGrowthModel model;
    model.SetMaxLevels(4, 4, 4);
    model.SetHpLevel(1, 0);
    model.SetDeckLevel(4, 1.0f);
    model.SetCarryOverLevel(2, 1);
    std::vector<GrowthLevelRequest> requests;
    auto sub = model.LevelUpRequested().Subscribe([&](const GrowthLevelRequest& r) { requests.push_back(r); });
    model.RequestLevelUp(GrowthKind::Deck);
    model.RequestLevelUp(GrowthKind::Hp);
    model.RequestLevelUp(GrowthKind::CarryOver);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Kind, GrowthKind::Deck);
    EXPECT_EQ(requests[0].Level, 5) << "at the maximum the request asks for maximum + 1";
    EXPECT_EQ(requests[1].Level, 2);
    EXPECT_EQ(requests[2].Level, 3);
    EXPECT_EQ(model.DeckLevel(), 4);
    // Values outside the three kinds have no next level.
    EXPECT_EQ(model.GetNextLevel(static_cast<GrowthKind>(3)), -1);
    EXPECT_EQ(model.GetNextLevel(static_cast<GrowthKind>(-1)), -1);
}

}  // namespace
