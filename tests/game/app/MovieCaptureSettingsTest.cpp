/*
 * Checks the settings used for movie capture: the values of a new object, which fields JSON may
 * change, and how comma-separated integer lists are read. The lists stay text when loaded and are
 * parsed by their getters, so a bad list shows up at the first read and not at loading.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/MovieCaptureSettings.h"

namespace {

TEST(MovieCaptureSettingsTest, ANewAssetHasTheCaptureStageOnAndEverythingElseOff) {
    const MovieCaptureSettings s;
    EXPECT_TRUE(s.IsMCStageOn());
    EXPECT_FLOAT_EQ(s.EndlessEnemySpawnSecond(), 1.5f);
    EXPECT_EQ(s.FixCardBackgroundLevel(), -1);
    EXPECT_EQ(s.OverridePlayerHp(), -1);
    EXPECT_FLOAT_EQ(s.CardAutoLevelUpSecond(), 0.0f);
    for (bool on : {s.IsEndlessEnemy(), s.IsHpGaugeOn(), s.IsMoneyBoxOn(), s.IsBgGrayscale(), s.IsBattleSpeedButtonOn(),
                    s.IsBattleTitleOn(), s.IsPlayerInvincible(), s.IsInterstitialCountOn(), s.IsMergeableParticleOn(),
                    s.IsMergeDisableMaskEnable(), s.IsMergeListShuffle(), s.IsMouseFingerOn(), s.IsPlayerHpZero()})
        EXPECT_FALSE(on);
    // A list that was never set reads as no value, which callers must test for before using it.
    EXPECT_FALSE(s.GetInitialCards());
    EXPECT_FALSE(s.GetFixEnemyIds());
}

TEST(MovieCaptureSettingsTest, TheAssetSetsTheSerialisedFieldsOnly) {
    MovieCaptureSettings s;
    // The JSON also names _isPlayerHpZero. Loading still succeeds and the field keeps its value,
    // since it can be changed through its setter alone.
    ASSERT_TRUE(s.LoadFromJson(R"({"_isMCStageOn": false, "_isEndlessEnemy": true, "_endlessEnemySpawnSecond": 0.75,
        "_overridePlayerHp": 999, "_fixEnemyIds": "3,5,8", "_initialCards": "", "_isPlayerHpZero": true})"));
    EXPECT_FALSE(s.IsMCStageOn());
    EXPECT_TRUE(s.IsEndlessEnemy());
    EXPECT_FLOAT_EQ(s.EndlessEnemySpawnSecond(), 0.75f);
    EXPECT_EQ(s.OverridePlayerHp(), 999);
    EXPECT_EQ(s.GetFixEnemyIds(), (std::vector<int>{3, 5, 8}));
    EXPECT_FALSE(s.GetInitialCards());
    // Not part of the asset.
    EXPECT_FALSE(s.IsPlayerHpZero());
    s.SetIsPlayerHpZero(true);
    EXPECT_TRUE(s.IsPlayerHpZero());
}

TEST(MovieCaptureSettingsTest, APieceThatIsNotAnIntegerReachesTheCaller) {
    // A comma at either end leaves an empty piece, and "3;5" is a single piece with text left over
    // after the 3. Each of them throws instead of being skipped or cut short.
    for (const char* text : {"3,5,", ",3", "3,x", "3;5"}) {
        SCOPED_TRACE(text);
        MovieCaptureSettings s;
        ASSERT_TRUE(s.LoadFromJson(std::string(R"({"_initialCards": ")") + text + "\"}"));
        EXPECT_THROW(s.GetInitialCards(), std::invalid_argument);
    }
    MovieCaptureSettings s;
    // A minus sign and a space before a number are accepted.
    ASSERT_TRUE(s.LoadFromJson(R"({"_initialCards": "-2, 7"})"));
    EXPECT_EQ(s.GetInitialCards(), (std::vector<int>{-2, 7}));
}

}  // namespace
