/*
 * Checks the battle settings that are derived from master tables: stage waves joined with their
 * area, pickup lists split by rarity, the speed-up values and the card level colours. Wave lookups
 * take the tables on every call, while the pickup and speed-up settings keep one shared instance
 * that Initialize replaces. The pickup settings look their ids up in the card catalogue, so the
 * fixture builds that first. Broken references throw MasterDataError, whereas an empty settings
 * table leaves no instance and logs an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/master/BattleSpeedUpSettings.h"
#include "game/master/CardData.h"
#include "game/master/CardPalette.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/MasterDataError.h"
#include "game/master/StageWaveInfo.h"
#include "support/EngineFixture.h"
#include "tests/game/master/MasterFixtures.h"

using Engine::LogLevel;

namespace {

class DerivedSettingsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        CardEffectData::Initialize(MasterFixtures::Load<CardEffectMaster>().get());
        CardRankEffectData::Initialize(MasterFixtures::Load<CardRankEffectMaster>().get());
        CardData::Initialize(MasterFixtures::Load<CardMaster>().get());
        stages = MasterFixtures::Load<BattleStageMaster>();
        areas = MasterFixtures::Load<BattleAreaMaster>();
    }

    // The save data's rule after a cleared stage: next stage, else next area, else back to area 1 stage 1.
    std::pair<int, int> NextStage(int area, int stage) const {
        // An empty result means no such wave. From (1, 2) there is no stage 3 in area 1, but area
        // 2 has a stage 1, giving {2, 1}; from (2, 2) both lookups miss and the result is {1, 1}.
        if (StageWaveInfo::FindFirstWave(stages.get(), areas.get(), area, stage + 1)) return {area, stage + 1};
        if (StageWaveInfo::FindFirstWave(stages.get(), areas.get(), area + 1, 1)) return {area + 1, 1};
        return {1, 1};
    }

    std::shared_ptr<CardPickupSettingsMaster> Pickup(const std::string& cardIds, const std::string& firstRare,
                                                     const std::string& lock) {
        // The lists are pasted into the JSON without escaping, so they must not contain quotes or
        // backslashes.
        return MasterFixtures::FromText<CardPickupSettingsMaster>(
            R"({"Rows":[{"ID":1,"RareCardInterval":5,"CardIds":")" + cardIds + R"(","FirstRareCardIds":")" + firstRare +
            R"(","LockCardIds":")" + lock + R"("}]})");
    }

    // Held for the whole test because StageWaveInfo receives them as raw pointers on each call.
    std::shared_ptr<BattleStageMaster> stages;
    std::shared_ptr<BattleAreaMaster> areas;
};

TEST_F(DerivedSettingsTest, StageWaveInfoJoinsTheWaveWithItsArea) {
    auto info = StageWaveInfo::Find(stages.get(), areas.get(), 1, 1, 2);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->AreaId, 1);
    EXPECT_EQ(info->StageId, 1);
    EXPECT_EQ(info->WaveNo, 2);
    EXPECT_EQ(info->Enemies, "101:1,102:1");
    EXPECT_TRUE(info->IsBoss);
    EXPECT_EQ(info->BgmId, BgmId::BGM_Field01);
    EXPECT_EQ(StageWaveInfo::FindFirstWave(stages.get(), areas.get(), 2, 2)->BgmId, BgmId::Count);
    // A wave that does not exist is an empty result without a log entry; NextStage depends on this
    // when it probes past the last stage.
    EXPECT_FALSE(StageWaveInfo::Find(stages.get(), areas.get(), 1, 1, 99));
    EXPECT_EQ(log.Entries().size(), 0u);

    EXPECT_EQ(NextStage(1, 1), std::make_pair(1, 2));
    EXPECT_EQ(NextStage(1, 2), std::make_pair(2, 1));
    EXPECT_EQ(NextStage(2, 1), std::make_pair(2, 2));
    EXPECT_EQ(NextStage(2, 2), std::make_pair(1, 1));
}

TEST_F(DerivedSettingsTest, StageWaveInfoFailsOnAWaveWithoutAreaRow) {
    // The wave row exists but no area row matches it. That is inconsistent data and throws, unlike
    // a missing wave, which only gives an empty result.
    auto orphan =
        MasterFixtures::FromText<BattleStageMaster>(R"({"Rows":[{"ID":1,"AreaId":9,"StageId":4,"WaveNo":1}]})");
    try {
        StageWaveInfo::Find(orphan.get(), areas.get(), 9, 4, 1);
        ADD_FAILURE() << "no failure";
    } catch (const MasterDataError& e) {
        EXPECT_NE(std::string(e.what()).find("area 9 stage 4"), std::string::npos) << e.what();
    }
    EXPECT_THROW(StageWaveInfo::Find(nullptr, areas.get(), 1, 1, 1), MasterDataError);
}

TEST_F(DerivedSettingsTest, PickupSettingsSplitTheListsByRarity) {
    CardPickupSettings::Initialize(MasterFixtures::Load<CardPickupSettingsMaster>().get());
    auto settings = CardPickupSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->RareCardInterval(), 5);
    EXPECT_EQ(settings->RareCardAppearPercentMax(), 100);
    EXPECT_EQ(settings->RareCardFirstWave(), 2);
    EXPECT_EQ(settings->LockCardIntervalMax(), 6);
    EXPECT_EQ(settings->RewardLevel2UpPercent(), 20);
    // "1, 4,6" with card 4 rare.
    EXPECT_EQ(settings->GetNormalCardIds(), (std::vector<int>{1, 6}));
    EXPECT_EQ(settings->GetRareCardIds(), (std::vector<int>{4}));
    // The first-rare list is neither split nor sorted: it holds 4, which is rare, next to 1, which
    // is not.
    EXPECT_EQ(settings->GetFirstRareCardIds(), (std::vector<int>{4, 1}));
    EXPECT_EQ(settings->LockNormalCardIds(), (std::vector<int>{2}));
    EXPECT_EQ(settings->LockRareCardIds(), (std::vector<int>{5}));

    // auto drops any reference, so this is a list of its own and changing it cannot reach the
    // settings.
    auto copy = settings->GetNormalCardIds();
    copy[0] = 99;
    EXPECT_EQ(settings->GetNormalCardIds(), (std::vector<int>{1, 6}));
}

TEST_F(DerivedSettingsTest, PickupSettingsFailOnBadIdLists) {
    CardPickupSettings::Initialize(MasterFixtures::Load<CardPickupSettingsMaster>().get());
    // Kept to show by pointer that a failed Initialize leaves the very same instance in place.
    auto before = CardPickupSettings::Instance();
    struct Case {
        const char* cardIds;
        const char* firstRare;
        const char* lock;
        const char* message;
    };
    // Pieces are counted from 1 and an empty piece is an error: "1,6," splits into "1", "6" and
    // "", so piece 3 fails. A well-formed id must also exist in the card catalogue, as 999 does
    // not.
    const Case cases[] = {
        {"", "4", "2", "CardIds is empty"},
        {"1,6", "4", "", "LockCardIds is empty"},
        {"1,6,", "4", "2", "CardIds: piece 3"},
        {"1,,6", "4", "2", "CardIds: piece 2"},
        {"1,x", "4", "2", "CardIds: piece 2 (\"x\") is not a card id"},
        {"1,6", "4,999", "2", "FirstRareCardIds: card 999 (piece 2) is not in CardMaster"},
        {"1,6", "4", "2:1", "LockCardIds: piece 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CardPickupSettings::Initialize(Pickup(c.cardIds, c.firstRare, c.lock).get());
            ADD_FAILURE() << "no failure";
        } catch (const MasterDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(CardPickupSettings::Instance(), before);
    }
    EXPECT_THROW(CardPickupSettings::Initialize(nullptr), MasterDataError);

    // No row 0: logged by the table, and no instance.
    CardPickupSettings::Initialize(MasterFixtures::FromText<CardPickupSettingsMaster>(R"({"Rows":[]})").get());
    // Unlike a bad list, an empty table does drop the previous instance.
    EXPECT_EQ(CardPickupSettings::Instance(), nullptr);
    // The failures above were reported by exception only and added nothing to the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DerivedSettingsTest, BattleSpeedUpSettingsFromRowZero) {
    BattleSpeedUpSettings::Initialize(MasterFixtures::Load<BattleSettingsMaster>().get());
    ASSERT_NE(BattleSpeedUpSettings::Instance(), nullptr);
    EXPECT_FLOAT_EQ(BattleSpeedUpSettings::Instance()->BattleSpeedUpRate(), 1.5f);
    EXPECT_EQ(BattleSpeedUpSettings::Instance()->BattleSpeedUpSecond(), 180);

    BattleSpeedUpSettings::Initialize(MasterFixtures::FromText<BattleSettingsMaster>(R"({"Rows":[]})").get());
    EXPECT_EQ(BattleSpeedUpSettings::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_THROW(BattleSpeedUpSettings::Initialize(nullptr), MasterDataError);
}

TEST_F(DerivedSettingsTest, LevelColors) {
    EXPECT_EQ(CardPalette::GetLevelColor(1), Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(CardPalette::GetLevelColor(2), Engine::Color(1.0f, 0.654902f, 0.654902f, 1.0f));
    EXPECT_EQ(CardPalette::GetLevelColor(10), Engine::Color(0.510534f, 0.449359f, 0.962264f, 1.0f));
    // Levels past the table's ten entries are black and, as the empty log below shows, not an
    // error.
    EXPECT_EQ(CardPalette::GetLevelColor(11), Engine::Color::Black());
    EXPECT_EQ(CardPalette::GetLevelColor(100), Engine::Color::Black());
    // Every entry is the table's 8-bit colour (level 10 is not a multiple of 1/255).
    const int rgb[9][3] = {{255, 255, 255}, {255, 167, 167}, {167, 254, 255}, {255, 199, 167}, {167, 222, 255},
                           {255, 232, 167}, {167, 184, 255}, {167, 255, 227}, {255, 167, 239}};
    // Level 2 has green 0.654902, and 0.654902 * 255 rounds to 167, the value in rgb[1][1]. Level
    // 10 is left out because its red, 0.510534 * 255 = 130.19, is no whole number.
    for (int level = 1; level <= 9; ++level) {
        auto c = CardPalette::GetLevelColor(level);
        EXPECT_EQ(std::lround(c.r * 255), rgb[level - 1][0]) << level;
        EXPECT_EQ(std::lround(c.g * 255), rgb[level - 1][1]) << level;
        EXPECT_EQ(std::lround(c.b * 255), rgb[level - 1][2]) << level;
    }
    EXPECT_EQ(log.Entries().size(), 0u);

    // Below the table: black with an error, never a read before it.
    EXPECT_EQ(CardPalette::GetLevelColor(0), Engine::Color::Black());
    EXPECT_EQ(CardPalette::GetLevelColor(-5), Engine::Color::Black());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
