/*
 * Checks the behaviour the master tables share: reading rows from JSON, finding them by id or by
 * position, and reporting what is wrong. A table owns its rows in a public list; the id index is
 * built from that list on first use and dropped by a successful LoadFromJson. Lookups answer null
 * for a missing row, and bad text comes back as a failed status that names the place. A typed test
 * then runs every table type against its own fixture file.
 */
#include <gtest/gtest.h>

#include "game/master/BattleAreaMaster.h"
#include "game/master/BattleDeckMaster.h"
#include "game/master/BattleRewardMoneyMaster.h"
#include "game/master/BattleSettingsMaster.h"
#include "game/master/BattleStageMCMaster.h"
#include "game/master/BattleStageMaster.h"
#include "game/master/BossChallengeMaster.h"
#include "game/master/BossChallengeSettingsMaster.h"
#include "game/master/CardBookSettingsMaster.h"
#include "game/master/CardCategoryMaster.h"
#include "game/master/CardEffectMCMaster.h"
#include "game/master/CardEffectMaster.h"
#include "game/master/CardEffectTypeMaster.h"
#include "game/master/CardMCMaster.h"
#include "game/master/CardMaster.h"
#include "game/master/CardPickupSettingsMaster.h"
#include "game/master/CardRankEffectMaster.h"
#include "game/master/CardRankEffectTypeMaster.h"
#include "game/master/CardRankMaster.h"
#include "game/master/EnemyAttackMaster.h"
#include "game/master/EnemyMaster.h"
#include "game/master/PlayerCarryOverMaster.h"
#include "game/master/PlayerHpMaster.h"
#include "game/master/PlayerMaster.h"
#include "game/master/PushComebackMaster.h"
#include "game/master/PushComebackTextMaster.h"
#include "support/EngineFixture.h"
#include "tests/game/master/MasterFixtures.h"

using Engine::LogLevel;

namespace {

class MasterTableTest : public Testing::EngineFixture {};

// Two rows share id 3 and differ in TotalMoney, which tells them apart.
const char* kDuplicateIds = R"({"Rows":[
    {"ID":3,"TotalMoney":10,"RewardMoney":1},
    {"ID":3,"TotalMoney":20,"RewardMoney":2},
    {"ID":5,"TotalMoney":30,"RewardMoney":3}]})";

TEST_F(MasterTableTest, LookupsByIdAndPosition) {
    auto table = MasterFixtures::FromText<BattleRewardMoneyMaster>(kDuplicateIds);

    // Of two rows with one id, the first is found by id; the second stays visible by position.
    ASSERT_NE(table->GetRow(3, true), nullptr);
    EXPECT_EQ(table->GetRow(3, true)->TotalMoney, 10);
    EXPECT_EQ(table->Count(), 3);
    EXPECT_EQ(table->GetRowAt(1)->TotalMoney, 20);
    // The result points into Rows itself, so it is valid only until the list reallocates or the
    // row is removed.
    EXPECT_EQ(table->GetRowAt(0), &table->Rows[0]);
    EXPECT_EQ(table->GetRow(5, false)->RewardMoney, 3);
    EXPECT_EQ(log.Entries().size(), 0u);

    // An unknown id logs only when asked.
    EXPECT_EQ(table->GetRow(42, false), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(table->GetRow(42, true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "42"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BattleRewardMoneyMaster"));

    // Positions outside the list always log, once each.
    log.Clear();
    EXPECT_EQ(table->GetRowAt(-1), nullptr);
    EXPECT_EQ(table->GetRowAt(3), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    BattleRewardMoneyMaster empty;
    log.Clear();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetRowAt(0), nullptr);
    EXPECT_EQ(empty.GetRow(0, false), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MasterTableTest, IndexIsBuiltOnceAndDroppedByLoadFromJson) {
    auto table = MasterFixtures::FromText<BattleRewardMoneyMaster>(kDuplicateIds);
    // This first lookup builds the index, with ids 3 and 5 in it. The changes below are made to
    // Rows without the index hearing of them.
    ASSERT_NE(table->GetRow(5, false), nullptr);

    // A row added after the index was built is seen by position only; growing the list never breaks the index.
    for (int i = 0; i < 100; ++i) table->Rows.push_back({.ID = 1000 + i});
    EXPECT_EQ(table->Count(), 103);
    EXPECT_EQ(table->GetRowAt(3)->ID, 1000);
    // Once the index exists it is not refreshed by changes to Rows, so code that adds rows by hand
    // cannot find them by id.
    EXPECT_EQ(table->GetRow(1000, false), nullptr);
    // The hundred added rows can make the vector move its storage, so the index must not hold
    // pointers to rows.
    EXPECT_EQ(table->GetRow(5, false)->RewardMoney, 3);

    // Rows dropped after the index was built read as missing rather than past the end of the list.
    table->Rows.resize(1);
    // Id 5 was at position 2 and the list now has one row, so the lookup has to check the position
    // against the current size.
    EXPECT_EQ(table->GetRow(5, false), nullptr);

    ASSERT_TRUE(table->LoadFromJson(R"({"Rows":[{"ID":7,"TotalMoney":70}]})"));
    // The reload replaced both the rows and the index: old id 3 is gone and new id 7 is found.
    EXPECT_EQ(table->GetRow(3, false), nullptr);
    ASSERT_NE(table->GetRow(7, false), nullptr);
    EXPECT_EQ(table->GetRow(7, false)->TotalMoney, 70);
}

TEST_F(MasterTableTest, RowsReadMembersByFieldNameAndKeepDefaultsForMissingOnes) {
    // The member Unknown matches no field and is ignored instead of failing the load. Row 10 gives
    // only its id, so the rest of its fields show the defaults.
    auto table = MasterFixtures::FromText<CardMaster>(
        R"({"Rows":[{"ID":9,"Category":4,"IsRare":true,"PowerCalcType":1,"AttackType":6,"MoveType":2,
            "RotateSpeed":1.25,"LevelUpCardID":-1,"ActivateSoundId":35,"NameLabel":"Name","Unknown":1},{"ID":10}]})");
    const auto* row = table->GetRow(9, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Category, CardCategory::Magic);
    EXPECT_TRUE(row->IsRare);
    EXPECT_EQ(row->PowerCalcType, CardPowerBasis::TotalCardLevel);
    EXPECT_EQ(row->AttackType, CardActionKind::PlayerWeaponLarge);
    EXPECT_EQ(row->MoveType, ProjectilePath::Boomerang);
    EXPECT_FLOAT_EQ(row->RotateSpeed, 1.25f);
    EXPECT_EQ(row->LevelUpCardID, -1);
    EXPECT_EQ(row->ActivateSoundId, SoundId::Count);
    EXPECT_EQ(row->NameLabel, "Name");

    const auto* bare = table->GetRow(10, true);
    EXPECT_EQ(bare->Level, 0);
    EXPECT_FALSE(bare->IsRare);
    EXPECT_EQ(bare->Category, CardCategory::Weapon);
    EXPECT_TRUE(bare->AssetLabel.empty());
    EXPECT_EQ(bare->HitSoundId, SoundId::SE_ButtonCancel);
}

TEST_F(MasterTableTest, MalformedTextFailsWithThePlaceAndChangesNothing) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Column 18 is the brace after the trailing comma in the first text, counting from 1.
    // 4294967296 is 2^32 and does not fit a 32-bit integer; it must fail instead of wrapping to 0.
    // Row indexes count from 0.
    const Case cases[] = {
        {"{\"Rows\":[{\"ID\":1,}]}", "column 18"},
        {"{\"Rows\":[{\"ID\":1},{\"ID\":\"two\"}]}", "Rows[1].ID"},
        {"{\"Rows\":[{\"ID\":1},null]}", "Rows[1]"},
        {"{\"Rows\":{\"ID\":1}}", "Rows"},
        {"{\"Rows\":[{\"ID\":1,\"Level\":4294967296}]}", "Rows[0].Level"},
        {"[]", "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto table = MasterFixtures::FromText<BattleDeckMaster>(R"({"Rows":[{"ID":1,"Level":1}]})");
        // Builds the index before the bad load, so the last check shows that a failed load keeps
        // the index as well as the rows.
        ASSERT_NE(table->GetRow(1, false), nullptr);
        auto status = table->LoadFromJson(c.text);
        EXPECT_FALSE(status);
        EXPECT_NE(status.Message().find(c.where), std::string::npos) << status.Message();
        EXPECT_EQ(table->Count(), 1);
        EXPECT_NE(table->GetRow(1, false), nullptr);
    }
}

// Every table reads its fixture file: the row layouts and their JSON member names agree.
template <class T>
class EveryTable : public ::testing::Test {};
using AllTables =
    ::testing::Types<BattleSettingsMaster, BattleRewardMoneyMaster, BattleAreaMaster, BattleStageMaster,
                     BattleStageMCMaster, BattleDeckMaster, CardPickupSettingsMaster, CardCategoryMaster,
                     CardRankMaster, CardEffectTypeMaster, CardRankEffectTypeMaster, CardMaster, CardEffectMaster,
                     CardRankEffectMaster, CardMCMaster, CardEffectMCMaster, PlayerMaster, PlayerHpMaster,
                     PlayerCarryOverMaster, EnemyMaster, EnemyAttackMaster, BossChallengeMaster,
                     BossChallengeSettingsMaster, CardBookSettingsMaster, PushComebackMaster, PushComebackTextMaster>;
// Runs the typed test once for each type in AllTables; a new table is covered only after it is
// added there.
TYPED_TEST_SUITE(EveryTable, AllTables);

TYPED_TEST(EveryTable, ReadsItsFixtureAndWritesTheSameMembersBack) {
    auto table = MasterFixtures::Load<TypeParam>();
    // Writing the rows back gives exactly the members the fixture names (and those it leaves out as defaults).
    typename TypeParam::Wrapper wrapper{table->Rows};
    Engine::Json written = Engine::ToJson(wrapper);
    Engine::Json original;
    // The fixture is parsed a second time as plain JSON, without the row types, so a name that the
    // row layout does not know cannot go unnoticed as it does in a normal load.
    ASSERT_TRUE(Engine::ParseJson(MasterFixtures::Read(std::string(TypeParam::TableName)), original));
    ASSERT_EQ(written["Rows"].size(), original["Rows"].size());
    for (size_t i = 0; i < original["Rows"].size(); ++i)
        for (const auto& [name, value] : original["Rows"][i].items()) {
            // The loop runs over the fixture's members, so extra members written with defaults are
            // accepted, and a missing name ends the test before its value is compared.
            ASSERT_TRUE(written["Rows"][i].contains(name)) << TypeParam::TableName << " lacks " << name;
            EXPECT_EQ(written["Rows"][i][name], value) << TypeParam::TableName << "." << name;
        }
}

TEST_F(MasterTableTest, FieldsOfTheLargerRows) {
    auto enemies = MasterFixtures::Load<EnemyMaster>();
    const auto* turret = enemies->GetRow(102, true);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->MovementType, EnemyMoveKind::GroundStop);
    EXPECT_EQ(turret->MoveXEasingType, EasingType::EaseInOutZeroOne);
    EXPECT_EQ(turret->SpawnEnemies, "101:2");
    EXPECT_FLOAT_EQ(turret->PosYRateFix, 0.5f);
    auto attacks = MasterFixtures::Load<EnemyAttackMaster>();
    EXPECT_EQ(attacks->GetRow(1, true)->MovementType, EnemyAttackPath::Direct);
    auto areas = MasterFixtures::Load<BattleAreaMaster>();
    EXPECT_EQ(areas->GetRowAt(3)->BgmId, BgmId::Count);
    auto pickup = MasterFixtures::Load<CardPickupSettingsMaster>();
    // The table keeps the list as raw text, space included; splitting it into ids is left to
    // CardPickupSettings.
    EXPECT_EQ(pickup->GetRowAt(0)->CardIds, "1, 4,6");
    EXPECT_EQ(pickup->GetRowAt(0)->RewardLevel2UpRarePercent, 10);
}

}  // namespace
