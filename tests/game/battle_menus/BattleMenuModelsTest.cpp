/*
 * Exercises the battle menus' models on their own, with no scene or views, and checks both the
 * values they hold and what subscribers hear. Most tests subscribe a lambda that appends to a
 * vector, call the model, then compare the whole vector, so a missing, extra or misplaced
 * announcement fails. Subscribing to a state value delivers the current one at once, which is why
 * those expected lists begin with the initial state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/LevelUpMenuModel.h"

namespace {

struct SpeedCase {
    int index;
    int stored;
    float speed;
};

// There are two steps, 1.0 at index 0 and 1.5 at index 1. An index above 1 is stored as 1 and one
// below 0 as 0, so 5 gives speed 1.5 and -1 gives 1.0; the two int limits must clamp in the same
// way.
const SpeedCase kSpeeds[] = {
    {0, 0, 1.0f}, {1, 1, 1.5f}, {5, 1, 1.5f}, {-1, 0, 1.0f}, {INT_MAX, 1, 1.5f}, {INT_MIN, 0, 1.0f},
};

TEST(BattleSpeedModelTest, TheIndexIsClampedToTheSteps) {
    for (const SpeedCase& c : kSpeeds) {
        SCOPED_TRACE(c.index);
        BattleSpeedModel model;
        model.SetSpeedIndex(c.index);
        EXPECT_EQ(model.SpeedIndex(), c.stored);
        EXPECT_FLOAT_EQ(model.Speed.Value(), c.speed);
    }
}

TEST(BattleSpeedModelTest, CyclingWrapsAndTheSameStepIsNotAnnouncedAgain) {
    BattleSpeedModel model;
    std::vector<float> heard;
    auto sub = model.Speed.Subscribe([&](float s) { heard.push_back(s); });
    // Index 0 is already current, so nothing is added; the leading 1.0 in the list comes from
    // subscribing.
    model.SetSpeedIndex(0);
    EXPECT_EQ(model.CycleSpeed(), 1);
    model.SetSpeedIndex(1);
    // From the last step the cycle wraps to 0, which adds the closing 1.0.
    EXPECT_EQ(model.CycleSpeed(), 0);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 1.5f, 1.0f}));
}

TEST(BattleProgressModelTest, TheCurrentWaveIsAnnouncedAgainTheWaveCountIsNot) {
    BattleProgressModel model;
    std::vector<int> waves, counts;
    auto a = model.CurrentWaveIndex.Subscribe([&](int v) { waves.push_back(v); });
    auto b = model.WaveCount.Subscribe([&](int v) { counts.push_back(v); });
    model.SetWaveCount(2);
    model.SetWaveCount(2);
    model.SetCurrentWave(0);
    model.SetCurrentWave(0);
    model.SetCurrentWave(1);
    // The first 0 comes from subscribing, the next two from setting wave 0 twice. A listener
    // therefore hears the start of wave 0 even though the value did not change.
    EXPECT_EQ(waves, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(counts, (std::vector<int>{0, 2}));
}

struct MenuPickupCase {
    bool rare, bonus;
    CardPickupVisibility visibility;
};

TEST(CardPickupModelTest, BonusWinsOverRareWhichWinsOverNormal) {
    const MenuPickupCase cases[] = {
        {false, false, CardPickupVisibility::Show},
        {true, false, CardPickupVisibility::ShowForRare},
        {false, true, CardPickupVisibility::ShowForBonus},
        {true, true, CardPickupVisibility::ShowForBonus},
    };
    for (const MenuPickupCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.visibility));
        // A fresh model for each case starts with no candidates, which gives the 0 at the head of
        // idsWhenHeard.
        CardPickupModel model;
        std::vector<int> idsWhenHeard;
        auto sub = model.Visibility.Subscribe(
            [&](CardPickupVisibility) { idsWhenHeard.push_back(static_cast<int>(model.CandidateCardIds.size())); });
        model.ShowCandidates({7, 8, 9}, c.rare, c.bonus);
        EXPECT_EQ(model.Visibility.Value(), c.visibility);
        EXPECT_EQ(idsWhenHeard, (std::vector<int>{0, 3})) << "the ids are stored before the window hears";
        model.Hide();
        EXPECT_EQ(model.Visibility.Value(), CardPickupVisibility::Hide);
    }
}

TEST(CardPickupModelTest, APickReportsTheCandidateAndAStaleIndexReportsNothing) {
    Engine::LogCapture log;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    CardPickupModel model;
    std::vector<PickedCardInfo> picks;
    auto sub = model.PickedCard.Subscribe([&](const PickedCardInfo& p) { picks.push_back(p); });
    model.ShowCandidates({7, 8, 9}, false, false);
    // Index 2 is the last valid one for three candidates and yields id 9. Unlike the state values,
    // PickedCard delivers nothing on subscribing, so this is the only entry in picks.
    model.NotifyPicked(2, {1, 2, 3}, {1.5f, 1.5f, 1.5f});
    model.NotifyPicked(3, {}, {});
    model.NotifyPicked(-1, {}, {});
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].CardId, 9);
    EXPECT_FLOAT_EQ(picks[0].Position.y, 2.0f);
    EXPECT_FLOAT_EQ(picks[0].Scale.x, 1.5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
}

TEST(GameOverModelTest, ShowPicksTheHeaderAndRepeatsAreSilent) {
    GameOverModel model;
    std::vector<GameOverState> heard;
    auto sub = model.State.Subscribe([&](GameOverState s) { heard.push_back(s); });
    model.Hide();
    model.Show(false);
    model.Show(false);
    model.Show(true);
    model.Hide();
    model.Show(false);
    // Six calls give four announcements after the initial Hide: hiding a hidden banner and the
    // second Show(false) are silent, while going from Show to ShowDefeat counts as a change.
    EXPECT_EQ(heard, (std::vector<GameOverState>{GameOverState::Hide, GameOverState::Show, GameOverState::ShowDefeat,
                                                 GameOverState::Hide, GameOverState::Show}));
}

TEST(LevelUpMenuModelTest, EveryShowStateCountsAsShown) {
    LevelUpMenuModel model;
    EXPECT_FALSE(model.IsShown());
    model.ShowStartButtonOnly();
    EXPECT_EQ(model.State.Value(), LevelUpMenuState::ShowStartButtonOnly);
    EXPECT_TRUE(model.IsShown());
    model.ShowMenuAndStartButton();
    EXPECT_EQ(model.State.Value(), LevelUpMenuState::ShowMenuAndStartButton);
    model.ShowMenu();
    EXPECT_EQ(model.State.Value(), LevelUpMenuState::ShowMenu);
    EXPECT_TRUE(model.IsShown());
    // The state is written straight to the property, and IsShown must follow it.
    model.State.SetValue(LevelUpMenuState::Hide);
    EXPECT_FALSE(model.IsShown());
}

TEST(BattleSpeedPopupModelTest, TheResultIsClearedOnShowAndSetAfterTheHide) {
    BattleSpeedPopupModel model;
    std::vector<BattleSpeedPopupResult> resultWhenHeard;
    auto sub = model.Visibility.Subscribe([&](BattleSpeedPopupVisibility) { resultWhenHeard.push_back(model.Result); });
    model.Show();
    model.Close(BattleSpeedPopupResult::NoThanks);
    EXPECT_EQ(model.Result, BattleSpeedPopupResult::NoThanks);
    model.Show();
    EXPECT_EQ(model.Result, BattleSpeedPopupResult::None);
    model.Show();  // already open: only the result is cleared again
    model.Close(BattleSpeedPopupResult::Revived);
    EXPECT_EQ(model.Result, BattleSpeedPopupResult::Revived);
    // In order: the initial value, Show, Close, Show, Close. The fourth entry is still NoThanks
    // because Show announces the visibility before it clears the old result, and Close announces
    // the hide before it sets the new one. A visibility listener therefore can't rely on Result;
    // it has to be read after the call returns.
    EXPECT_EQ(resultWhenHeard,
              (std::vector<BattleSpeedPopupResult>{BattleSpeedPopupResult::None, BattleSpeedPopupResult::None,
                                                   BattleSpeedPopupResult::None, BattleSpeedPopupResult::NoThanks,
                                                   BattleSpeedPopupResult::None}));
}

}  // namespace
