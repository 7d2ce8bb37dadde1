/*
 * Runs the card pickup that follows a cleared wave and checks which cards are offered, whether a
 * rare pickup is counted and how the battle goes on afterwards. PickupBench turns a case into a
 * save, a settings table and a phase model standing at the card pickup; the two parameterised
 * suites then step frames and compare the outcome with the case. The first suite covers the choice
 * of cards, the second the limit on the deck's size. In both, the processing mask and the card
 * clock's pause count show whether the pickup has let the battle go on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/app/ApplicationManager.h"
#include "game/app/RecordSaveData.h"
#include "game/battle_menus/CardPickupModel.h"
#include "support/BattleBench.h"

namespace {

// Shipped cards: 1 sword, 3 sword at level 3, 5 and 6 axes at levels 1 and 2, 9 and 13 level-1 cards, 2 sword at
// level 2; 41 and 45 rare level-1 cards, 49 the first-rare card, 42 a rare level-2 card.
struct PickupCase {
    const char* name;
    // Settings: the candidate cards, the lock cards, and the three chances in percent.
    std::string cardIds = "1,5,9,13,41,45";
    std::string lockIds = "2,6,42";
    int rarePercent = 0;
    int lockTargetPercent = 0;
    int lockRarePercent = 0;
    // The run: wave clears, the scheduled rare and lock pickups, game overs, the deck.
    int waveClear = 3;
    // The run stands at wave 3 by default, so 10 keeps both scheduled pickups out of reach; a case
    // makes one due by setting its wave equal to waveClear.
    int rareWave = 10;
    int lockWave = 10;
    // A lock card needs at least one earlier game over, so the cases that expect one set this to
    // 1.
    int gameOver = 0;
    std::vector<int> deck = {1, 5, 9};
    bool boss = false;
    // Expected: how many cards before the lock card, from which cards, how many of them from `rares`.
    int offered = 3;
    // A card found in neither set fails the case. A case that narrows the candidates narrows these
    // sets too, and an empty normals set demands rare cards only.
    std::set<int> normals = {1, 5, 9, 13};
    std::set<int> rares = {41, 45};
    int rareCount = 0;
    // The fourth card's choices; empty when there is none.
    std::set<int> lock;
    CardPickupVisibility visibility = CardPickupVisibility::Show;
    bool counted = false;
    // A part of the expected error message; when null, the case demands that no error at all was
    // logged.
    const char* error = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a table of one row around the case's values. The id lists go in as quoted,
// comma-separated strings, the chances as bare numbers. The first rare wave is fixed at 2 with
// card 49, which the case with waveClear 2 relies on.
std::string Settings(const PickupCase& c) {
    return R"({"Rows": [{"ID": 1, "RareCardInterval": 5, "RareCardAppearPercent": )" + std::to_string(c.rarePercent) +
           R"(, "RareCardAppearPercentMax": 100, "RareCardFirstWave": 2, "CardIds": ")" + c.cardIds +
           R"(", "FirstRareCardIds": "49", "LockCardIds": ")" + c.lockIds +
           R"(", "LockCardIntervalMin": 3, "LockCardIntervalMax": 5, "LockTargetCardPercent": )" +
           std::to_string(c.lockTargetPercent) + R"(, "LockRareCardPercent": )" + std::to_string(c.lockRarePercent) +
           R"(, "RewardLevel2UpPercent": 20, "RewardLevel2UpRarePercent": 10}]})";
}

class PickupBench : public Testing::BattleBench {
protected:
    // Brings the battle to the card pickup of the case's wave. A failed ASSERT leaves only this
    // method, so callers must check HasFatalFailure before they go on: pickup is still null if the
    // start broke off.
    void StartRun(const PickupCase& c) {
        Engine::Json save = Deck(c.deck);
        save["_battleSaveData"]["_waveClearCount"] = c.waveClear;
        save["_battleSaveData"]["_rareCardPickupWave"] = c.rareWave;
        save["_battleSaveData"]["_lockCardPickupWave"] = c.lockWave;
        Start({.gameOverCount = c.gameOver,
               .data = Testing::BattleData::Shipped,
               .tables = {{"CardPickupSettingsMaster", Settings(c)}},
               .saveData = save,
               .mainCanvas = true});
        ASSERT_FALSE(HasFatalFailure());
        laneTicking = false;
        StartLane();
        ASSERT_FALSE(HasFatalFailure());
        Arrive();
        ASSERT_FALSE(HasFatalFailure());
        // Walks the phases in the order of a played wave, up to the card pickup, without fighting
        // one.
        PhaseModel().SetBattlePrepare();
        PhaseModel().SetWaveMoving();
        PhaseModel().SetBattling();
        PhaseModel().SetEnemyAllDead();
        PhaseModel().EndWave();
        PhaseModel().SetCardPickup();
        pickup = Resolve<CardPickupModel>();
    }
    bool MaskShown() const { return ApplicationManager::Instance()->_processingMask->ActiveSelf(); }
    int RarePickups() { return SaveService().GetRecordSaveData()->RareCardPickupCount(); }

    std::shared_ptr<CardPickupModel> pickup;
};

class CardPickupChoiceTest : public PickupBench, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(CardPickupChoiceTest, OffersTheCardsTheRulesAllow) {
    const PickupCase& c = GetParam();
    StartRun(c);
    ASSERT_FALSE(HasFatalFailure());
    // Both counts are taken after the start, so the checks below measure only what the pickup
    // itself changes.
    const int pickupsBefore = RarePickups();
    const int pausesBefore = GameClocks::CardClock().PauseCount();

    Deck().StartCardPickup(c.boss);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), pausesBefore + 1);
    // Fifty-five steps must pass without an offer and ten more must bring it, which brackets a
    // delay of one second at 60 steps a second.
    Step(55);
    EXPECT_EQ(pickup->Visibility.Value(), CardPickupVisibility::Hide) << "the offer comes after a second";
    // A pickup with nothing to offer leaves the visibility at Hide, so the change of phase has to
    // end the wait as well.
    ASSERT_TRUE(StepUntil(
        [&] { return pickup->Visibility.Value() != CardPickupVisibility::Hide || Phase() == BattlePhase::WaveRebuild; },
        10));

    const std::vector<int>& offer = pickup->CandidateCardIds;
    EXPECT_EQ(pickup->Visibility.Value(), c.visibility);
    // The lock card comes on top of the others: three offered and a lock card make 4, and the boss
    // wave with no rare cards makes 0.
    const size_t expectedSize = static_cast<size_t>(c.offered) + (c.lock.empty() ? 0 : 1);
    // Fatal because the loop and offer.back() below index the list by this size.
    ASSERT_EQ(offer.size(), expectedSize) << ::testing::PrintToString(offer);
    int rares = 0;
    for (int i = 0; i < c.offered; ++i) {
        const int id = offer[static_cast<size_t>(i)];
        EXPECT_TRUE(c.normals.count(id) || c.rares.count(id)) << id;
        rares += c.rares.count(id) ? 1 : 0;
    }
    EXPECT_EQ(rares, c.rareCount);
    // Only the cards before the lock card must differ from each other; the lock card is left out
    // of the check.
    const std::set<int> distinct(offer.begin(), offer.begin() + c.offered);
    EXPECT_EQ(distinct.size(), static_cast<size_t>(c.offered));
    if (!c.lock.empty()) {
        EXPECT_TRUE(c.lock.count(offer.back())) << offer.back();
    }
    EXPECT_EQ(RarePickups(), pickupsBefore + (c.counted ? 1 : 0));
    if (c.error) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << Errors();
    } else {
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
    }

    if (expectedSize == 0) {
        // Nothing to offer: the battle goes on instead of waiting behind the mask.
        EXPECT_EQ(Phase(), BattlePhase::WaveRebuild);
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(GameClocks::CardClock().PauseCount(), pausesBefore);
        return;
    }
    EXPECT_TRUE(MaskShown()) << "the pickup window lifts it";
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), pausesBefore + 1);
    // The card picked lands on the board: the lane runs again and the next wave is built.
    Deck().AddNewCard(offer[0], {540.0f, 1300.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(StepUntil([&] { return Phase() == BattlePhase::WaveRebuild; }, 120)) << Errors();
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), pausesBefore);
}

// The deck's bound: a full deck is offered no card and the battle goes on to the next wave; a card picked still
// lands whatever the deck's size, so that no pick is lost.
struct BoundCase {
    const char* name;
    int deckSize;
    bool offered;
    // A pick that arrives without an offer, the deck already full.
    bool pickWithoutOffer = false;
    // After the pick: cards the battle plays, cards held back in the save.
    int played;
    int heldBack = 0;
    const char* error = nullptr;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class DeckBoundTest : public PickupBench, public ::testing::WithParamInterface<BoundCase> {
protected:
    // Starts the pickup after the wave; true when the window shows an offer, false when the battle went on.
    bool Pickup() {
        Deck().StartCardPickup(false);
        EXPECT_TRUE(StepUntil(
            [&] {
                return pickup->Visibility.Value() != CardPickupVisibility::Hide || Phase() == BattlePhase::WaveRebuild;
            },
            80));
        return pickup->Visibility.Value() != CardPickupVisibility::Hide;
    }
};

TEST_P(DeckBoundTest, AFullDeckIsOfferedNoCardAndKeepsEveryPick) {
    const BoundCase& c = GetParam();
    // The deck holds deckSize copies of card 9, so the 13 picked later can be counted without
    // mistaking it for a card that was there before.
    StartRun(PickupCase{.name = c.name, .deck = std::vector<int>(static_cast<size_t>(c.deckSize), 9)});
    ASSERT_FALSE(HasFatalFailure());
    const int pausesBefore = GameClocks::CardClock().PauseCount();
    bool picked = c.pickWithoutOffer;
    if (c.pickWithoutOffer) {
        // Without StartCardPickup nothing has paused the clock, so the test takes the pause
        // itself; the pick must release it for the pause count to match at the end.
        GameClocks::CardClock().SetPaused(true);
    } else {
        picked = Pickup();
        EXPECT_EQ(picked, c.offered);
    }
    if (picked) {
        // As the window does once a card is confirmed.
        pickup->Hide();
        ApplicationManager::Instance()->SetProcessingMask(false);
        Deck().AddNewCard(13, {540.0f, 1300.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    }
    ASSERT_TRUE(StepUntil([&] { return Phase() == BattlePhase::WaveRebuild; }, 200)) << Errors();
    Deck().InsertPendingCard();
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), pausesBefore);
    EXPECT_EQ(static_cast<int>(Deck().Cards().size()), c.played);
    EXPECT_EQ(static_cast<int>(Deck().HeldBackCardIds().size()), c.heldBack);
    const std::vector<int> ids = Deck().GetCardIds();
    // One 13 after a pick, none otherwise: the pick is neither lost nor added twice, even with the
    // deck at its bound.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 13), picked ? 1 : 0) << "the picked card is in the deck";
    if (c.error)
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << Errors();
    else
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
    // Only the case that starts at 499 goes on: its pick has made 500, and a second wave is walked
    // through to a pickup that must offer nothing.
    if (!c.offered) return;
    // The pick filled the deck: the next wave's pickup offers nothing.
    PhaseModel().SetWaveMoving();
    PhaseModel().SetBattling();
    PhaseModel().SetEnemyAllDead();
    PhaseModel().EndWave();
    PhaseModel().SetCardPickup();
    EXPECT_FALSE(Pickup());
    EXPECT_EQ(Phase(), BattlePhase::WaveRebuild);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(static_cast<int>(Deck().Cards().size()), c.played);
}

using V = CardPickupVisibility;
// With the default values neither schedule nor chance applies, so three of cards 1, 5, 9 and 13
// are offered. A lock card can be matched by the deck: {3, 5, 9} has the level-3 sword and gives
// 2, {6, 1, 6} has two level-2 axes and gives 6, while {1, 6, 1, 5} has a single level-2 card and
// gives none. Unmatched, the lock chance decides between rare card 42 and cards 2 and 6.
INSTANTIATE_TEST_SUITE_P(
    Rules, CardPickupChoiceTest,
    ::testing::Values(
        PickupCase{.name = "Normal"},
        PickupCase{
            .name = "ScheduledRareWave", .rareWave = 3, .rareCount = 1, .visibility = V::ShowForRare, .counted = true},
        PickupCase{.name = "FirstRareWaveOffersTheFirstRareCard",
                   .waveClear = 2,
                   .rareWave = 2,
                   .rares = {49},
                   .rareCount = 1,
                   .visibility = V::ShowForRare,
                   .counted = true},
        PickupCase{
            .name = "RareByChance", .rarePercent = 100, .rareCount = 1, .visibility = V::ShowForRare, .counted = true},
        PickupCase{.name = "BossWaveOffersThreeRares",
                   .cardIds = "1,5,9,41,45,49",
                   .boss = true,
                   .normals = {},
                   .rares = {41, 45, 49},
                   .rareCount = 3,
                   .visibility = V::ShowForBonus,
                   .counted = true},
        // Lock cards 2 (sword chain) and 6 (axe chain), rare lock card 42.
        PickupCase{.name = "LockMatchedByALevel3Card",
                   .lockTargetPercent = 100,
                   .lockWave = 3,
                   .gameOver = 1,
                   .deck = {3, 5, 9},
                   .lock = {2}},
        PickupCase{.name = "LockMatchedByTwoEqualLevel2Cards",
                   .lockTargetPercent = 100,
                   .lockWave = 3,
                   .gameOver = 1,
                   .deck = {6, 1, 6},
                   .lock = {6}},
        PickupCase{.name = "LockMatchedButNoDeckCardQualifies",
                   .lockTargetPercent = 100,
                   .lockWave = 3,
                   .gameOver = 1,
                   .deck = {1, 6, 1, 5}},
        PickupCase{.name = "LockUnmatchedRare", .lockRarePercent = 100, .lockWave = 3, .gameOver = 1, .lock = {42}},
        PickupCase{.name = "LockUnmatchedNormal", .lockWave = 3, .gameOver = 1, .lock = {2, 6}},
        PickupCase{.name = "FirstRunNeverOffersALockCard", .lockWave = 3, .gameOver = 0},
        PickupCase{.name = "LockWaveNotReached", .lockWave = 4, .gameOver = 2},
        // Settings that lack cards: offer what exists and go on.
        PickupCase{.name = "NoRareCardsOnARareWave",
                   .cardIds = "1,5,9",
                   .rareWave = 3,
                   .normals = {1, 5, 9},
                   .error = "no rare card to offer"},
        PickupCase{.name = "OneNormalCardOnARareWave",
                   .cardIds = "1,41",
                   .rareWave = 3,
                   .offered = 2,
                   .normals = {1},
                   .rares = {41},
                   .rareCount = 1,
                   .visibility = V::ShowForRare,
                   .counted = true,
                   .error = "only 2 of the 3 cards"},
        PickupCase{.name = "NoRareLockCards",
                   .lockIds = "2,6",
                   .lockRarePercent = 100,
                   .lockWave = 3,
                   .gameOver = 1,
                   .error = "no lock card to offer"},
        PickupCase{.name = "NothingToOfferOnABossWave",
                   .cardIds = "1,5,9",
                   .boss = true,
                   .offered = 0,
                   .visibility = V::Hide,
                   .error = "no card to offer"}),
    [](const ::testing::TestParamInfo<PickupCase>& info) { return std::string(info.param.name); });

// The bound is 500 cards. From 499 the pick makes 500; at 500 the pickup offers nothing; a pick
// that comes anyway makes 501, since it lands whatever the size; and a save of 503 is cut to 500
// in play, with 3 held back and an error logged.
INSTANTIATE_TEST_SUITE_P(
    Bound, DeckBoundTest,
    ::testing::Values(BoundCase{.name = "OneBelowTheBound", .deckSize = 499, .offered = true, .played = 500},
                      BoundCase{.name = "AtTheBound", .deckSize = 500, .offered = false, .played = 500},
                      BoundCase{.name = "APickAtTheBoundStillLands",
                                .deckSize = 500,
                                .offered = false,
                                .pickWithoutOffer = true,
                                .played = 501},
                      BoundCase{.name = "ASavedDeckAboveTheBound",
                                .deckSize = 503,
                                .offered = false,
                                .played = 500,
                                .heldBack = 3,
                                .error = "the saved deck has 503 cards"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
