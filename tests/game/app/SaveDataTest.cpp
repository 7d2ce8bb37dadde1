/*
 * Pins down how save text is read, repaired, changed by play and written back. Most tests build
 * JSON text, pass it through Read, call operations on the parts of the resulting SaveData and
 * compare the getters, or write it out again with ToText. Card and stage rules come from the
 * masters that the fixture loads, and pickup draws also use the shared Engine::Random, which range
 * tests seed repeatedly. The service tests add PrefsStore, which has to be initialised before a
 * load can succeed.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "framework/core/PrefsStore.h"
#include "game/app/SaveData.h"
#include "game/app/SaveDataService.h"
#include "game/master/CardData.h"
#include "game/master/CardPickupSettings.h"
#include "support/GameFixture.h"

using BrelFramework::Fw::PrefsStore;

namespace {

class SaveDataTest : public Testing::GameFixture {
protected:
    // The masters are loaded anew for each test, as gtest builds a fixture object per test. The
    // fixture owns them and services receive a bare pointer, so a service must not outlive the
    // test body.
    SaveDataTest() : masters(LoadMasters()) {}
    std::shared_ptr<SaveData> Read(const std::string& text) { return SaveData::FromText(text, *masters); }
    std::unique_ptr<MasterManager> masters;
};

TEST_F(SaveDataTest, AnEmptyDocumentReadsAsAFreshStart) {
    auto data = Read("{}");
    const auto& battle = *data->Battle();
    EXPECT_EQ(battle.CurrentAreaId(), 1);
    EXPECT_EQ(battle.CurrentStageId(), 1);
    EXPECT_EQ(battle.CurrentWaveNo(), 1);
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(battle.OwnCardIds().has_value());
    EXPECT_EQ(battle.OwnCardIds()->size(), 3u) << "the fixture's InitialCardCount";
    const auto normal = CardPickupSettings::Instance()->GetNormalCardIds();
    // The dealt cards are random, so the test checks that each comes from the normal pool and
    // leaves their order open.
    for (int id : *battle.OwnCardIds()) EXPECT_NE(std::find(normal.begin(), normal.end(), id), normal.end());
    EXPECT_EQ(battle.GameOverCount(), 0);
    EXPECT_EQ(battle.RareCardPickupWave(), CardPickupSettings::Instance()->RareCardFirstWave());
    EXPECT_EQ(data->Common()->OwnMoney(), 0);
    // A key timer that was absent from the text starts at the default ticks, not at 0.
    EXPECT_EQ(data->Common()->BossChallengeKeyLastTicks(), CommonSaveData::DefaultKeyTicks);
    EXPECT_EQ(data->Player()->HpLevel(), 1);
    EXPECT_EQ(data->Player()->CurrentHp(), -1);
    EXPECT_EQ(data->Record()->HighestAreaId(), 1);
    EXPECT_EQ(data->Record()->GameOverCount(), 0);
    EXPECT_EQ(data->Record()->HighestWorldId(), -1);
    const int n = static_cast<int>(CardData::AllCards().size());
    // The book has one entry per catalogue card even though the text named none. Asserted because
    // the next line dereferences an entry.
    ASSERT_EQ(static_cast<int>(data->CardBook()->CardList().size()), n);
    EXPECT_FALSE(data->CardBook()->GetEntry(1)->IsOwned);
    EXPECT_EQ(data->Config()->ConfigVersion(), 1);
    EXPECT_EQ(data->Config()->BgmVolume(), 1.0f);
}

TEST_F(SaveDataTest, WrittenTextKeepsTheDeclaredMemberOrder) {
    // Seeding has to come before Read, since reading an empty document already deals the deck and
    // draws the lock wave.
    Engine::Random::InitState(1);
    auto data = Read("{}");
    const std::string text = data->ToText();
    const std::vector<std::string> order = {"_commonSaveData", "_battleSaveData",   "_playerSaveData",
                                            "_recordSaveData", "_cardBookSaveData", "_configSaveData"};
    // The first name is found at index 1, after the opening brace, so the strict comparison with 0
    // holds for it too.
    size_t at = 0;
    for (const auto& member : order) {
        const size_t found = text.find("\"" + member + "\"");
        ASSERT_NE(found, std::string::npos) << member;
        EXPECT_GT(found, at) << member;
        at = found;
    }
    // The golden form of a fresh document (the deck drawn with seed 1 from the fixture's pool).
    auto deck = data->Battle()->OwnCardIds().value();
    std::string deckText;
    // Joins the ids without spaces, as the writer does: a deck of 4, 1, 2 becomes 4,1,2 with no
    // comma in front.
    for (size_t i = 0; i < deck.size(); ++i) deckText += (i ? "," : "") + std::to_string(deck[i]);
    // The random parts, the deck and the lock wave, are spliced in from the data; the rest is
    // literal. The text stops before the card book, whose length depends on the catalogue.
    // Renaming or moving a saved member breaks this comparison.
    const std::string golden =
        R"({"_commonSaveData":{"_ownMoney":0,"_totalMoney":0,"_playTimeSecond":0,"_battlePlayTimeSecond":0,)"
        R"("_bossChallengeKey":0,"_bossChallengeKeyLastTicks":638790624000000000,"_ownCardToken":0,"_totalCardToken":0},)"
        R"("_battleSaveData":{"_currentAreaId":1,"_currentStageId":1,"_currentWaveNo":1,"_ownCardIds":[)" +
        deckText +
        R"(],"_carryOverCardIds":null,"_gameOverCount":0,"_waveClearCount":0,"_rareCardPickupWave":2,)"
        R"("_lockCardPickupWave":)" +
        std::to_string(data->Battle()->LockCardPickupWave()) +
        R"(,"_battleSpeedIndex":0,"_autoReviveCount":0,"_isMergeTutorialEnd":false,"_isCardDetailToggleOn":false,)"
        R"("_currentWorldId":-1},)"
        R"("_playerSaveData":{"_hpLevel":1,"_deckLevel":1,"_carryOverLevel":1,"_currentHp":-1},)"
        R"("_recordSaveData":{"_highestAreaId":1,"_highestStageId":1,"_highestWaveNo":1,"_totalMergeCount":0,)"
        R"("_gameOverCount":0,"_rareCardPickupCount":0,"_totalPlayTimeSecond":0,"_highestBossChallengeId":0,)"
        R"("_bossChallengeCount":0,"_highestWorldId":-1},)";
    // Compares a prefix. Should the text be shorter than the golden form, substr returns what
    // there is and the comparison fails without throwing.
    EXPECT_EQ(text.substr(0, golden.size()), golden);
    EXPECT_NE(text.find(R"("_configSaveData":{"_configVersion":1,"_bgmVolume":1.0,"_seVolume":1.0})"),
              std::string::npos);
}

// Changes something in each of the six parts, then compares the two texts as a whole. Equal texts
// alone would also result if a change were lost before writing, so single values are checked
// afterwards.
TEST_F(SaveDataTest, AFullDocumentRoundTrips) {
    auto data = Read("{}");
    data->Common()->SetOwnMoney(1234);
    data->Common()->SetBossChallengeKeyLastTicks(639000000000000000LL);
    data->Battle()->SetBattleSpeedIndex(1);
    data->Battle()->AdvanceWave(2);
    data->Player()->SetCurrentHp(77);
    data->Record()->UpdateHighestProgress(2, 1, 1);
    data->CardBook()->MarkOwned(2);
    data->CardBook()->GetEntry(2)->Rank.SetValue(3);
    // StoreEntry comes after the rank is set; called earlier, it would be handed the old rank.
    data->CardBook()->StoreEntry(*data->CardBook()->GetEntry(2));
    data->Config()->SetSeVolume(0.3f);
    auto back = Read(data->ToText());
    EXPECT_EQ(back->ToText(), data->ToText());
    EXPECT_EQ(back->Common()->OwnMoney(), 1234);
    EXPECT_EQ(back->Battle()->CurrentWaveNo(), 2);
    EXPECT_TRUE(back->CardBook()->GetEntry(2)->IsOwned);
    EXPECT_EQ(back->CardBook()->GetEntry(2)->Rank.Value(), 3);
    // Exact float equality is intended: 0.3f must come back from its decimal text as the same
    // float.
    EXPECT_EQ(back->Config()->SeVolume(), 0.3f);
}

// One row of the repair table: a damaged or outdated text and the checks on what Read makes of it.
// The name becomes part of the test name, so it must be unique and use letters, digits and
// underscores.
struct RepairCase {
    const char* name;
    const char* text;
    std::function<void(const SaveData&)> check;
    // Lets gtest print the row's name on failure; otherwise it would fall back to dumping the
    // struct's bytes.
    friend void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }
};

class RepairCases : public SaveDataTest, public ::testing::WithParamInterface<RepairCase> {};

// Runs once per row. The local pointer keeps the data alive while the row's check reads it by
// reference.
TEST_P(RepairCases, AfterRead) {
    auto data = Read(GetParam().text);
    GetParam().check(*data);
}

// Repairs happen while reading, so a check needs no further call. For the config rows the version
// decides: version 0 drops the stored 0.3 and gives volume 1.0, version 1 keeps 0.3. The last
// argument names each test after its row, for example negative_money.
INSTANTIATE_TEST_SUITE_P(
    Table, RepairCases,
    ::testing::Values(
        RepairCase{"negative_money", R"({"_commonSaveData":{"_ownMoney":-5,"_totalMoney":0}})",
                   [](const SaveData& d) {
                       EXPECT_EQ(d.Common()->OwnMoney(), 0);
                       EXPECT_EQ(d.Common()->TotalMoney(), 0);
                   }},
        RepairCase{"legacy_world_id", R"({"_battleSaveData":{"_currentAreaId":1,"_currentWorldId":3}})",
                   [](const SaveData& d) {
                       // World id 3 replaces area 1, and the old member then returns to -1, its
                       // value on a fresh start. In the next row world id 0 counts as a real value
                       // too, yet it leaves area 2 alone.
                       EXPECT_EQ(d.Battle()->CurrentAreaId(), 3);
                       EXPECT_EQ(d.Battle()->CurrentWorldId(), -1);
                   }},
        RepairCase{"legacy_world_id_zero", R"({"_battleSaveData":{"_currentAreaId":2,"_currentWorldId":0}})",
                   [](const SaveData& d) { EXPECT_EQ(d.Battle()->CurrentAreaId(), 2); }},
        RepairCase{"legacy_highest_world", R"({"_recordSaveData":{"_highestAreaId":1,"_highestWorldId":2}})",
                   [](const SaveData& d) {
                       // The record follows the same pattern: world 2 raises the highest area from
                       // 1 to 2 and is then cleared to -1.
                       EXPECT_EQ(d.Record()->HighestAreaId(), 2);
                       EXPECT_EQ(d.Record()->HighestWorldId(), -1);
                   }},
        RepairCase{"zero_levels", R"({"_playerSaveData":{"_hpLevel":0,"_deckLevel":-1,"_carryOverLevel":4}})",
                   [](const SaveData& d) {
                       // Levels start at 1, so both 0 and -1 are raised to it, while the valid 4
                       // stays.
                       EXPECT_EQ(d.Player()->HpLevel(), 1);
                       EXPECT_EQ(d.Player()->DeckLevel(), 1);
                       EXPECT_EQ(d.Player()->CarryOverLevel(), 4);
                   }},
        RepairCase{"old_config", R"({"_configSaveData":{"_configVersion":0,"_bgmVolume":0.3,"_seVolume":0.3}})",
                   [](const SaveData& d) { EXPECT_EQ(d.Config()->BgmVolume(), 1.0f); }},
        RepairCase{"kept_config", R"({"_configSaveData":{"_configVersion":1,"_bgmVolume":0.3,"_seVolume":0.5}})",
                   [](const SaveData& d) { EXPECT_EQ(d.Config()->BgmVolume(), 0.3f); }},
        RepairCase{"carried_cards_join_the_dealt_deck", R"({"_battleSaveData":{"_carryOverCardIds":[2,2]}})",
                   [](const SaveData& d) {
                       const auto& deck = *d.Battle()->OwnCardIds();
                       // The text has no deck, so three cards are dealt and the two carried ones
                       // are added: 3 + 2 = 5.
                       EXPECT_EQ(deck.size(), 5u);
                       // At least two, not exactly two, because the random deal may contain card 2
                       // as well.
                       EXPECT_GE(std::count(deck.begin(), deck.end(), 2), 2);
                       // Joining the deck does not use up the carried list.
                       EXPECT_EQ(d.Battle()->CarryOverCardIds()->size(), 2u);
                   }},
        RepairCase{"unknown_cards_leave_the_deck", R"({"_battleSaveData":{"_ownCardIds":[1,999,2]}})",
                   [](const SaveData& d) {
                       // Card 999 is dropped because the masters do not know it; the remaining ids
                       // keep their order.
                       EXPECT_EQ(*d.Battle()->OwnCardIds(), (std::vector<int>{1, 2}));
                   }},
        RepairCase{
            "card_book_grows_to_the_catalogue",
            R"({"_cardBookSaveData":{"_cardOwnFlag":{"_flags":[1],"_totalFlagNum":1},"_cardRanks":[2],"_cardExps":[5]}})",
            [](const SaveData& d) {
                // The text describes one card. The arrays are extended to all n cards while the
                // stored flag and rank stay with card 1, so a save survives a growing catalogue.
                // The added cards are not owned.
                const int n = static_cast<int>(CardData::AllCards().size());
                EXPECT_EQ(static_cast<int>(d.CardBook()->CardRanks()->size()), n);
                EXPECT_TRUE(d.CardBook()->GetEntry(1)->IsOwned);
                EXPECT_EQ(d.CardBook()->GetEntry(1)->Rank.Value(), 2);
                EXPECT_FALSE(d.CardBook()->GetEntry(n)->IsOwned);
                // Card ids run from 1 to n. The ids just outside, n + 1 and 0, give null, so
                // callers must check before dereferencing.
                EXPECT_EQ(d.CardBook()->GetEntry(n + 1), nullptr);
                EXPECT_EQ(d.CardBook()->GetEntry(0), nullptr);
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataTest, RunOperations) {
    auto data = Read("{}");
    BattleSaveData& b = *data->Battle();
    b.AdvanceWave(2);
    EXPECT_EQ(b.CurrentWaveNo(), 2);
    // Each advance adds one clear, whatever wave number is passed.
    EXPECT_EQ(b.WaveClearCount(), 1);
    b.SetGameOver({7, 7});
    EXPECT_EQ(b.CurrentAreaId(), 1);
    // After a game over the deck has no value at all, which differs from an empty list; code that
    // dereferences it must check first.
    EXPECT_FALSE(b.OwnCardIds().has_value());
    EXPECT_EQ(b.GameOverCount(), 1);
    EXPECT_EQ(b.AutoReviveCount(), 0);
    EXPECT_EQ(b.WaveClearCount(), 1) << "a game over keeps the clear count";

    RecordSaveData& r = *data->Record();
    r.UpdateHighestProgress(2, 5, 3);
    // Stage and wave are not compared as one ordered pair. Within area 2, the lower stage 2 leaves
    // stage 5 standing, but its wave 7 still beats 3, giving 2, 5, 7.
    r.UpdateHighestProgress(2, 2, 7);
    EXPECT_EQ(std::tuple(r.HighestAreaId(), r.HighestStageId(), r.HighestWaveNo()), std::tuple(2, 5, 7));
    // A lower area changes nothing, however high its stage and wave.
    r.UpdateHighestProgress(1, 9, 9);
    EXPECT_EQ(std::tuple(r.HighestAreaId(), r.HighestStageId(), r.HighestWaveNo()), std::tuple(2, 5, 7));
    // A higher stage in the same area takes its own wave along, so the best wave falls from 7 to
    // 1.
    r.UpdateHighestProgress(2, 6, 1);
    EXPECT_EQ(std::tuple(r.HighestAreaId(), r.HighestStageId(), r.HighestWaveNo()), std::tuple(2, 6, 1));
    // A higher area replaces stage and wave as well, even with smaller numbers.
    r.UpdateHighestProgress(3, 1, 1);
    EXPECT_EQ(std::tuple(r.HighestAreaId(), r.HighestStageId(), r.HighestWaveNo()), std::tuple(3, 1, 1));
}

// The fixture's stages: area 1 has stages 1 and 2, area 2 has stages 1 and 2.
struct StageCase {
    int area, stage, toArea, toStage;
};

TEST_F(SaveDataTest, AdvanceStageMovesThroughStagesAndAreasAndStartsOverAfterTheLast) {
    // Each row starts on wave 3 with 40 clears. Whatever the move, the wave returns to 1 and the
    // stage counts as one more clear, 41. The last row wraps from area 2 stage 2 to area 1 stage
    // 1.
    for (const StageCase c :
         {StageCase{1, 1, 1, 2}, StageCase{1, 2, 2, 1}, StageCase{2, 1, 2, 2}, StageCase{2, 2, 1, 1}}) {
        // Doubled braces are fmt's escape for a literal brace; the single pairs take area and
        // stage.
        auto data = Read(fmt::format(R"({{"_battleSaveData":{{"_currentAreaId":{},"_currentStageId":{},)"
                                     R"("_currentWaveNo":3,"_waveClearCount":40}}}})",
                                     c.area, c.stage));
        BattleSaveData& b = *data->Battle();
        b.AdvanceStage(*masters);
        EXPECT_EQ(std::tuple(b.CurrentAreaId(), b.CurrentStageId(), b.CurrentWaveNo()),
                  std::tuple(c.toArea, c.toStage, 1))
            << "from area " << c.area << " stage " << c.stage;
        EXPECT_EQ(b.WaveClearCount(), 41);
    }
}

// Interval 5, first rare wave 2, lock interval 3..6 in the fixture.
std::string Pickups(int clears, int rare, int lock) {
    // Members left out take their fresh values on reading, so a test sets just the three numbers
    // that decide a pickup.
    return fmt::format(
        R"({{"_battleSaveData":{{"_waveClearCount":{},"_rareCardPickupWave":{},"_lockCardPickupWave":{}}}}})", clears,
        rare, lock);
}

TEST_F(SaveDataTest, AdvanceWaveRedrawsAPickupWaveOnlyOnceTheClearCountPassesIt) {
    // Twenty seeds vary the draws; the bounds below have to hold for each of them, not for one
    // lucky number.
    for (int seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(static_cast<unsigned>(seed));
        // Equal after the clear: nothing is redrawn and both pickups are due.
        auto due = Read(Pickups(9, 10, 10));
        due->Battle()->AdvanceWave(2);
        EXPECT_EQ(due->Battle()->WaveClearCount(), 10);
        EXPECT_EQ(due->Battle()->RareCardPickupWave(), 10);
        EXPECT_EQ(due->Battle()->LockCardPickupWave(), 10);
        EXPECT_TRUE(due->Battle()->IsRareCardInPickup());
        EXPECT_TRUE(due->Battle()->IsLockCardInPickup());

        // One below: both are redrawn past the new count.
        auto passed = Read(Pickups(9, 9, 9));
        passed->Battle()->AdvanceWave(2);
        const int rare = passed->Battle()->RareCardPickupWave();
        const int lock = passed->Battle()->LockCardPickupWave();
        // Waves are grouped in blocks of the interval, 5. With 10 clears the current block is 10 /
        // 5 = 2, so the draw falls in the next one, from 15 up to but not including 20.
        EXPECT_GE(rare, 15) << "the block after the current one";
        EXPECT_LT(rare, 20);
        // The lock wave is the new count plus 3 to 6, both ends included: 10 + 3 = 13 to 10 + 6 =
        // 16.
        EXPECT_GE(lock, 13);
        EXPECT_LE(lock, 16);
        EXPECT_FALSE(passed->Battle()->IsRareCardInPickup());
        EXPECT_FALSE(passed->Battle()->IsLockCardInPickup());
    }
}

TEST_F(SaveDataTest, AdvanceStageRedrawsTheRareWaveButNeverTheLockWave) {
    for (int seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(static_cast<unsigned>(seed));
        auto data = Read(Pickups(9, 9, 3));
        data->Battle()->AdvanceStage(*masters);
        // The count is now 10 and lock wave 3 lies well behind it, yet AdvanceStage leaves it as
        // it was. AdvanceWave would have redrawn it.
        EXPECT_EQ(data->Battle()->LockCardPickupWave(), 3);
        EXPECT_GE(data->Battle()->RareCardPickupWave(), 15);
        EXPECT_LT(data->Battle()->RareCardPickupWave(), 20);

        auto due = Read(Pickups(9, 10, 3));
        due->Battle()->AdvanceStage(*masters);
        // The same strict comparison as for waves: 10 clears do not pass rare wave 10, so it stays
        // due.
        EXPECT_EQ(due->Battle()->RareCardPickupWave(), 10);
    }
}

// A pickup is due when the clear count has reached its wave. With 10 clears, waves 9 and 10 are
// due and 11 is not; the two kinds are decided independently.
TEST_F(SaveDataTest, PickupsAreDueFromTheirWaveOn) {
    struct Case {
        int clears, rare, lock;
        bool rareDue, lockDue;
    };
    for (const Case c : {Case{10, 10, 11, true, false}, Case{10, 11, 10, false, true}, Case{10, 9, 9, true, true},
                         Case{10, 11, 11, false, false}}) {
        auto data = Read(Pickups(c.clears, c.rare, c.lock));
        EXPECT_EQ(data->Battle()->IsRareCardInPickup(), c.rareDue) << c.clears << " " << c.rare;
        EXPECT_EQ(data->Battle()->IsLockCardInPickup(), c.lockDue) << c.clears << " " << c.lock;
    }
}

TEST_F(SaveDataTest, CountersStopAtTheirMaximum) {
    const int max = std::numeric_limits<int>::max();
    // The numbered placeholders let one argument fill several members: {0} is the maximum and {1}
    // one less. Both pickup waves are 1, far below the clear count, which forces a redraw at the
    // top of the range.
    auto data = Read(fmt::format(
        R"({{"_battleSaveData":{{"_currentAreaId":2,"_currentStageId":2,"_currentWaveNo":{0},"_waveClearCount":{0},)"
        R"("_gameOverCount":{0},"_rareCardPickupWave":1,"_lockCardPickupWave":1}},)"
        R"("_recordSaveData":{{"_totalMergeCount":{1},"_gameOverCount":{0},"_rareCardPickupCount":{0},)"
        R"("_bossChallengeCount":{0}}}}})",
        max, max - 1));
    BattleSaveData& b = *data->Battle();
    b.AdvanceWave(max);
    EXPECT_EQ(b.CurrentWaveNo(), max);
    EXPECT_EQ(b.WaveClearCount(), max);
    // A sum past the maximum would typically show up as a negative wave, which these two checks
    // would catch.
    EXPECT_GE(b.RareCardPickupWave(), 0) << "drawn without overflowing";
    EXPECT_GE(b.LockCardPickupWave(), 0);
    b.AdvanceStage(*masters);
    EXPECT_EQ(b.WaveClearCount(), max);
    b.SetGameOver({});
    EXPECT_EQ(b.GameOverCount(), max);

    RecordSaveData& r = *data->Record();
    // Starting at max - 1, adding 5 must stop at max. This covers a step that crosses the limit,
    // not just a counter already standing on it.
    r.AddMergeCount(5);
    EXPECT_EQ(r.TotalMergeCount(), max);
    r.CountGameOver();
    r.CountRareCardPickup();
    r.CountBossChallenge();
    EXPECT_EQ(std::tuple(r.GameOverCount(), r.RareCardPickupCount(), r.BossChallengeCount()),
              std::tuple(max, max, max));
}

TEST_F(SaveDataTest, PickupDraws) {
    auto data = Read("{}");
    BattleSaveData& b = *data->Battle();
    const auto& pickup = *CardPickupSettings::Instance();  // interval 5, lock 3..6 in the fixture
    // Brings the clear count from 0 to 7, the base for the ranges below.
    for (int i = 0; i < 7; ++i) b.AdvanceWave(i + 2);
    for (int i = 0; i < 50; ++i) {
        b.DrawRareCardPickupWave(false);
        // 7 / 5 gives block 1, so the next block is 10 to 14. The draw is repeated without
        // clearing a wave, so its range must not drift.
        EXPECT_GE(b.RareCardPickupWave(), 10);
        EXPECT_LT(b.RareCardPickupWave(), 15);
        b.DrawLockCardPickupWave();
        EXPECT_GE(b.LockCardPickupWave(), 7 + pickup.LockCardIntervalMin());
        EXPECT_LE(b.LockCardPickupWave(), 7 + pickup.LockCardIntervalMax());
    }
    // With true nothing is drawn: the wave is the settings' first rare wave, 2, although 7 clears
    // already lie beyond it.
    b.DrawRareCardPickupWave(true);
    EXPECT_EQ(b.RareCardPickupWave(), pickup.RareCardFirstWave());
}

class SaveDataServiceTest : public SaveDataTest {};

TEST_F(SaveDataServiceTest, FirstStartCreatesAndLaterLoadsReadAfresh) {
    PrefsStore::Init();
    SaveDataService service(masters.get());
    EXPECT_FALSE(service.IsLoaded());
    service.LoadSaveData();
    ASSERT_TRUE(service.IsLoaded());
    // The first load also writes the new document to the store, with no separate save.
    EXPECT_TRUE(PrefsStore::HasKey(SaveData::SaveDataKey));
    EXPECT_EQ(service.GetBattleSaveData()->CurrentAreaId(), 1);

    auto first = service.Current();
    // This changes just the data in memory. The next load builds a new object from the stored
    // text, so the 50 is lost and the money is 0 again.
    service.GetCommonSaveData()->SetOwnMoney(50);  // never saved
    service.LoadSaveData();
    EXPECT_NE(service.Current(), first);
    EXPECT_EQ(service.GetCommonSaveData()->OwnMoney(), 0);

    service.GetCommonSaveData()->SetOwnMoney(60);
    // The counterpart: once saved, 60 survives the reload.
    service.SaveSaveData();
    service.LoadSaveData();
    EXPECT_EQ(service.GetCommonSaveData()->OwnMoney(), 60);
}

// The store is deliberately not initialised here. Loading then leaves the service unloaded and
// reports it in the log, so callers need to test IsLoaded before using the data.
TEST_F(SaveDataServiceTest, ClosedStoreLogsAndLoadsNothing) {
    SaveDataService service(masters.get());
    service.LoadSaveData();
    EXPECT_FALSE(service.IsLoaded());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "prefs store"));
}

TEST_F(SaveDataServiceTest, ADamagedDocumentIsKeptAsideAndReplaced) {
    PrefsStore::Init();
    // Cut off inside an array, so it cannot be parsed as JSON at all; the repair cases above, in
    // contrast, are valid JSON with bad values.
    PrefsStore::SetString(SaveData::SaveDataKey, "{\"_commonSaveData\": [1, 2");
    SaveDataService service(masters.get());
    service.LoadSaveData();
    ASSERT_TRUE(service.IsLoaded());
    EXPECT_EQ(service.GetBattleSaveData()->CurrentAreaId(), 1);
    // The damaged text is moved under a key of its own, character for character, and play goes on
    // with a fresh document.
    const auto kept = SaveDataService::DamagedSaveDataKeys();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(PrefsStore::GetString(kept[0]), "{\"_commonSaveData\": [1, 2");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "kept aside"));
    // The first load has already logged its error, so the count is taken now and must stay the
    // same after the second load.
    const int errors = log.Count(Engine::LogLevel::Error);
    service.LoadSaveData();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), errors) << "the new document reads cleanly";
}

}  // namespace
