/*
 * Runs the battle's card lane on a real bench, frame by frame, and checks how a deck is played,
 * returned, extended and timed. A fixture starts a battle with a saved deck, starts the lane, then
 * records the state changes and activations of each card it watches, stamped with card-clock time.
 * Tests step until the lane reports a state and compare the records, the pile counts and the view
 * positions with the lane's timing values. The order matters: the battle has to be started before
 * the lane, and the cards exist to be watched once the lane has started. The card, combat and
 * unscaled clocks are kept apart, since pauses and battle speed act on them differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "game/app/CardBookSaveData.h"
#include "game/battle/BattleCardFactory.h"
#include "game/battle/BattleCardView.h"
#include "game/cards/CardView.h"
#include "game/master/MasterLimits.h"
#include "game/services/GameTimeScale.h"
#include "support/BattleBench.h"
#include "support/TempFolder.h"

namespace {

// Ten cards of four families, one of them rare and one a defence card.
const std::vector<int> kTenCards = {1, 5, 9, 13, 17, 21, 29, 41, 2, 6};

// What one card went through: its states with the card-clock time of each, and its activations.
struct CardLog {
    // In order of arrival, so over several cycles the same state appears more than once; TimeOf
    // reads from the front and LastRun from the back.
    std::vector<std::pair<BattleCardState, double>> states;
    std::vector<CardActivation> activations;
};

// `Deck(ids)` with an argument builds the save data for a start, while `Deck()` without one is the
// running battle's deck controller. Tests that need another deck or their own registrations call
// Start and StartLane themselves and call Watch only if they read the logs.
class CardLaneBenchTest : public Testing::BattleBench {
protected:
    // Watch comes last because it copies the controller's card list, which is filled by then. The
    // speed is set before the lane starts, so the whole first cycle runs at it.
    void StartTen(float speed = 1.0f) {
        Start({.data = Testing::BattleData::Shipped, .saveData = Deck(kTenCards), .mainCanvas = true});
        // A fatal assertion inside a helper returns from that helper only, so the caller has to
        // ask for the failure and stop by itself.
        ASSERT_FALSE(HasFatalFailure());
        GameTimeScale::SetBaseSpeed(speed);
        StartLane();
        ASSERT_FALSE(HasFatalFailure());
        Watch();
    }

    // The logs get their final size before the first subscription, because each subscription keeps
    // a reference to its element; growing the vector later would leave those references dangling.
    // `watched[i]` and `logs[i]` belong together for the whole test, whatever the controller does
    // with its own order.
    void Watch() {
        watched = Deck().Cards();
        logs.assign(watched.size(), {});
        for (size_t i = 0; i < watched.size(); ++i) WatchCard(watched[i], logs[i]);
        // Summing the card clock's own delta, not the frame time, lets the stamps be compared with
        // the lane's timing values at any battle speed.
        clockHook =
            runtime->AddHook(Engine::FramePhase::Input, [this] { cardTime += GameClocks::CardClock().DeltaTime(); });
    }
    // Skip(1) drops the first value the subscription delivers, so the log holds the changes that
    // follow it. `into` is captured by reference and must not move while the card can still
    // publish.
    void WatchCard(const std::shared_ptr<BattleCardModel>& card, CardLog& into) {
        subs.push_back(card->StateChanged().Skip(1).Subscribe([this, &into](BattleCardState s) {
            into.states.push_back({s, cardTime});
        }));
        subs.push_back(
            card->Activated().Subscribe([&into](const CardActivation& a) { into.activations.push_back(a); }));
    }
    // The subscriptions and the hook capture this fixture, so they are released here, while its
    // members and the base class's runtime still exist. A test that never called Watch has hook id
    // 0 and nothing to remove.
    ~CardLaneBenchTest() override {
        for (const auto& sub : subs) sub->Dispose();
        if (clockHook) runtime->RemoveHook(clockHook);
    }

    // Steps until the lane next reaches `state` (AllInDeck lasts only until the same frame's tick fires again).
    // `atState` runs in that moment, before the lane moves on.
    bool StepUntilLane(CardLaneState state, int maxFrames = 3000, std::function<void()> atState = nullptr) {
        // The flag latches the state from inside the notification. Polling the lane's state after
        // each frame could miss one that is entered and left within the same frame. It also keeps
        // `atState` from running twice if the state comes round again before the stepping stops.
        bool reached = false;
        auto sub = Lane().StateChanged().Skip(1).Subscribe([&](CardLaneState s) {
            if (reached || s != state) return;
            reached = true;
            if (atState) atState();
        });
        const bool done = StepUntil([&] { return reached; }, maxFrames);
        // The callback refers to locals of this call, so the subscription has to end before the
        // return, also when the frames ran out.
        sub->Dispose();
        return done;
    }
    // Card-clock seconds of the card's last run from leaving the deck to lying in the graveyard, or -1.
    static double LastRun(const CardLog& log) {
        // Walks backwards to the newest graveyard entry, then on to the nearest LaneMoving before
        // it. With LaneMoving at 0.5, Graveyard at 1.6 and a new LaneMoving at 5.0, the 5.0 is
        // passed over because no graveyard time is known yet, and the result is 1.6 - 0.5 = 1.1.
        // An unfinished run therefore doesn't disturb the last complete one.
        double graveyard = -1.0;
        for (auto it = log.states.rbegin(); it != log.states.rend(); ++it) {
            if (it->first == BattleCardState::Graveyard && graveyard < 0) graveyard = it->second;
            if (it->first == BattleCardState::LaneMoving && graveyard >= 0) return graveyard - it->second;
        }
        return -1.0;
    }
    // The time the card first entered the state, or -1 if it never did. Later cycles don't change
    // the answer.
    static double TimeOf(const CardLog& log, BattleCardState state) {
        for (const auto& [s, t] : log.states)
            if (s == state) return t;
        return -1.0;
    }
    // Refers to the lane's live timing object, so a test that overwrites the timing sees the new
    // values here.
    const CardLaneTiming& Timing() { return *Lane().Timing(); }
    // The flow's steps from the start to the card pickup after the first wave.
    void ReachCardPickup() {
        // Each call is one step of the battle's flow, taken in the order the flow takes them; the
        // tests use this in place of fighting a wave.
        PhaseModel().SetBattlePrepare();
        PhaseModel().SetWaveMoving();
        PhaseModel().SetBattling();
        PhaseModel().SetEnemyAllDead();
        PhaseModel().EndWave();
        PhaseModel().SetCardPickup();
    }

    // The deck as built (the return reshuffles the controller's list), and what each of its cards went through.
    std::vector<std::shared_ptr<BattleCardModel>> watched;
    // One entry per card of `watched`, at the same index. A card picked later has no entry here
    // and needs a log of its own.
    std::vector<CardLog> logs;
    std::vector<Engine::DisposablePtr> subs;
    // Card-clock seconds since Watch, used as the stamp of every logged state.
    double cardTime = 0.0;
    Engine::Runtime::HookId clockHook = 0;
};

// Follows one full cycle: the deck is dealt out, each card fires once, all lie in the graveyard,
// the return puts them back face down, and the next cycle begins.
TEST_F(CardLaneBenchTest, ADeckOfTenRunsDownTheLaneFiresOnTheTimerAndReturns) {
    StartTen();
    ASSERT_EQ(Deck().Cards().size(), 10u);
    EXPECT_EQ(Lane().CardCount(), 10);
    EXPECT_EQ(Lane().TotalCardLevel(), 12) << "eight level-1 cards and two level-2 cards";
    EXPECT_EQ(Engine::AssetSystem::Current().ReferenceCount(BattleCardAssets::BattleCardKey), 1)
        << "ten cards made at once share one template load";
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInGraveyard)) << Errors();

    // Fired from the top of the pile down, one interval apart on the card clock.
    std::vector<std::pair<double, int>> leaves;
    // Pairs each card's leaving time with its index in the built deck, so that sorting by time
    // gives the order of leaving. Index 9 is the top of the pile: the first to leave must be 9,
    // the second 8, and the last 0.
    for (size_t i = 0; i < logs.size(); ++i)
        leaves.push_back({TimeOf(logs[i], BattleCardState::LaneMoving), static_cast<int>(i)});
    std::sort(leaves.begin(), leaves.end());
    for (size_t k = 0; k < leaves.size(); ++k) {
        EXPECT_EQ(leaves[k].second, 9 - static_cast<int>(k)) << "the top card leaves first";
        if (k > 0) {
            // A card leaves on a frame, not at the exact moment, so the gap may be off by one
            // frame of 1/60 second, plus a little for rounding.
            EXPECT_NEAR(leaves[k].first - leaves[k - 1].first, Timing().NextCardInterval, 1.0 / 60 + 1e-4);
        }
    }
    for (size_t i = 0; i < logs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(logs[i].activations.size(), 1u);
        const CardActivation& a = logs[i].activations[0];
        EXPECT_EQ(a.CardId, watched[i]->CardId());
        EXPECT_EQ(a.Power, CardData::GetById(a.CardId)->Power) << "the face's number";
        EXPECT_TRUE(a.FromLane);
        // The entry at index 0 is the departure from the deck; the next two are read below, so a
        // shorter log has to stop the test here.
        ASSERT_GE(logs[i].states.size(), 3u);
        EXPECT_EQ(logs[i].states[1].first, BattleCardState::Activate);
        EXPECT_EQ(logs[i].states[2].first, BattleCardState::Graveyard);
    }
    // The graveyard pile mirrors the deck pile: every card has its own place.
    std::set<std::pair<int, int>> places;
    // Positions are rounded to thousandths before they go into the set, so float noise can't make
    // two cards on one spot look like two places. Ten entries mean that no two cards share one.
    for (BattleCardView* v : Live<BattleCardView>()) {
        const Engine::Vector3 p = v->GetTransform()->Position();
        places.insert({static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.y * 1000))});
    }
    EXPECT_EQ(places.size(), 10u);

    // One more frame takes the lane from the full graveyard into the return, which is where the
    // combat clock is paused.
    Step();
    EXPECT_TRUE(GameClocks::CombatClock().IsPaused()) << "enemies stop while the deck is rebuilt";
    bool resumed = false;
    std::vector<int> order;
    // Everything about the full deck is read inside the callback. When StepUntilLane returns, the
    // lane may already have moved on, and the counts and the faces would belong to the next cycle.
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInDeck, 3000, [&] {
        resumed = !GameClocks::CombatClock().IsPaused();
        EXPECT_EQ(Lane().InDeckCount(), 10);
        EXPECT_EQ(Lane().GraveyardCount(), 0);
        for (const auto& card : Deck().Cards()) order.push_back(card->PositionIndex());
        for (BattleCardView* v : Live<BattleCardView>()) EXPECT_TRUE(v->IsShowingBack()) << "face down in the deck";
    })) << Errors();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "position indexes follow the new order";

    // The next cycle starts at once.
    Step(2);
    EXPECT_EQ(Lane().State(), CardLaneState::Running);
    // Two frames into the new cycle one card has already left, so nine of the ten wait.
    EXPECT_EQ(Lane().InDeckCount(), 9);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

// Positions and the timer are compared exactly, without a tolerance: a paused clock must not let
// them advance at all.
TEST_F(CardLaneBenchTest, ThePausedCardClockHoldsTheLaneAndTheCards) {
    StartTen();
    // Two cards have left by now, and the further 20 frames bring the lane to a point between two
    // departures, so the pause meets a running timer.
    ASSERT_TRUE(StepUntil([&] { return Lane().InDeckCount() == 8; }));
    Step(20);
    std::vector<Engine::Vector3> before;
    for (BattleCardView* v : Live<BattleCardView>()) before.push_back(v->GetTransform()->Position());
    const float timer = Lane().ActivationTimer();
    GameClocks::CardClock().SetPaused(true);
    Step(120);
    EXPECT_EQ(Lane().InDeckCount(), 8);
    EXPECT_EQ(Lane().ActivationTimer(), timer);
    // The views are matched by their order in the live list, which holds as long as no card view
    // is made or destroyed between the two passes.
    size_t i = 0;
    for (BattleCardView* v : Live<BattleCardView>()) EXPECT_EQ(v->GetTransform()->Position(), before[i++]);
    GameClocks::CardClock().SetPaused(false);
    Step(30);
    int moved = 0;
    i = 0;
    for (BattleCardView* v : Live<BattleCardView>()) moved += v->GetTransform()->Position() != before[i++];
    EXPECT_GT(moved, 0) << "moving again";
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInGraveyard));
}

// The speed scales the card clock against unscaled time and leaves the card-clock length of a
// cycle alone. A cycle of 12 card seconds takes 8 unscaled seconds, and 8 * 1.5 = 12.
TEST_F(CardLaneBenchTest, AtBattleSpeedOnePointFiveTheLaneRunsFaster) {
    StartTen(1.5f);
    // Clears what the start-up frames added, so the totals cover just the cycle that follows.
    ResetClockTotals();
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInGraveyard));
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInDeck));
    // The cycle's card-clock time is the same as at speed 1; the player waits two thirds of it.
    const double expectedCard = 10 * Timing().NextCardInterval + Timing().ToLaneTime + Timing().LaneMoveTime + 0.25 +
                                0.12 + Timing().ToGraveyardTime + 10 * Timing().ToDeckNextCardInterval +
                                Timing().ToDeckTime;
    // Each movement and wait may end a frame or two late.
    EXPECT_NEAR(Clocks().card, expectedCard + 0.1, 0.6);
    EXPECT_NEAR(Clocks().unscaled * 1.5, Clocks().card, 0.05);
}

// Makes the deck's cards as the game does, but fails on one card id.
class FailingOnOneCardFactory : public IBattleCardFactory {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    // The container supplies the resolver through the declared dependencies, and the real factory
    // is built from it, so all other cards are made in the normal way.
    explicit FailingOnOneCardFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : _real(std::move(resolver)) {}
    // Not one of kTenCards, so the starting deck is built without trouble and the failure waits
    // for the pick.
    static constexpr int FailingId = 44;
    // This is a plain function that passes on the inner task, not a coroutine, so the exception
    // leaves the call itself instead of being stored in the returned task. Parameters without card
    // data go to the real factory.
    Engine::Task<std::shared_ptr<BattleCardModel>> CreateBattleCardAsync(std::shared_ptr<BattleCardInitParam> param,
                                                                         Engine::CancellationToken ct) override {
        if (param->CardDataValue && param->CardDataValue->Id == FailingId)
            throw std::runtime_error("the picked card's template is broken");
        return _real.CreateBattleCardAsync(std::move(param), std::move(ct));
    }

private:
    BattleCardFactory _real;
};

// The pick's battle card cannot be made: the pick is lost, but the battle goes on to the next wave.
TEST_F(CardLaneBenchTest, APickedCardThatCannotBeMadeStillHandsTheBattleBack) {
    Testing::BattleStart start{.data = Testing::BattleData::Shipped, .saveData = Deck(kTenCards), .mainCanvas = true};
    // The replacement has to be among the registrations before Start receives them, as that is
    // when the battle is put together.
    start.registrations.push_back([](Engine::ContainerBuilder& b) {
        b.Register<FailingOnOneCardFactory>(Engine::Lifetime::Singleton).As<IBattleCardFactory>();
    });
    Start(start);
    ASSERT_FALSE(HasFatalFailure());
    StartLane();
    ASSERT_FALSE(HasFatalFailure());
    ReachCardPickup();
    // The pickup leaves the cards paused. Without this the later check that the card clock runs
    // again would prove nothing.
    GameClocks::CardClock().SetPaused(true);
    Deck().AddNewCard(FailingOnOneCardFactory::FailingId, {540.0f, 1300.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Step(3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the picked card's template is broken"));
    // The failed pick has to leave the same state behind as a finished one: the next phase
    // reached, the cards running, no pending card, and the deck at its old size.
    EXPECT_EQ(Phase(), BattlePhase::WaveRebuild);
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
    EXPECT_EQ(Deck().PendingCard(), nullptr);
    EXPECT_EQ(Deck().Cards().size(), kTenCards.size());
}

// Follows a pick from its display position to the slot, into the pile and through the rest of the
// cycle. With six cards waiting at indexes 0 to 5, the new card takes index 6, and the four
// already played move from 6 to 9 up to 7 to 10.
TEST_F(CardLaneBenchTest, ACardPickedMidLaneJoinsOnTopOfThePile) {
    StartTen();
    ASSERT_TRUE(StepUntil([&] { return Lane().InDeckCount() == 6; }));
    // Four cards are out; the pickup pauses the cards, and the flow has reached the card pickup.
    ReachCardPickup();
    GameClocks::CardClock().SetPaused(true);
    std::vector<Engine::Vector3> graveyardTargets;
    std::vector<int> owned;
    // Collects every id the card book reports as owned, so a pick that is reported twice would
    // fail as well as one that is not reported.
    auto ownedSub = Resolve<CardBookModel>()->CardOwned.Subscribe([&](int id) { owned.push_back(id); });

    const Engine::Vector3 shownAt{540.0f, 1300.0f, 0.0f};
    Deck().AddNewCard(44, shownAt, {1.4f, 1.4f, 1.0f});
    // The card is made asynchronously, so the pending card appears some frames after the request.
    // Its log can be attached only then.
    ASSERT_TRUE(StepUntil([&] { return Deck().PendingCard() != nullptr; }, 10));
    std::shared_ptr<BattleCardModel> picked = Deck().PendingCard();
    CardLog pickedLog;
    WatchCard(picked, pickedLog);
    ASSERT_TRUE(StepUntil([&] { return picked->State() == BattleCardState::NewCardStay; }, 30))
        << "the move to the slot runs on engine time, not on the paused card clock";
    EXPECT_FALSE(GameClocks::CardClock().IsPaused()) << "the card waiting in its slot lets the lane run again";
    EXPECT_EQ(Phase(), BattlePhase::WaveRebuild);

    // LaneMoving shows that the card was inserted and has left again: the deck holds 11 cards, but
    // six of them wait, as before the pick.
    ASSERT_TRUE(StepUntil([&] { return picked->State() == BattleCardState::LaneMoving; }, 200));
    EXPECT_EQ(Deck().PendingCard(), nullptr);
    ASSERT_EQ(Deck().Cards().size(), 11u);
    EXPECT_EQ(Deck().Cards()[6], picked) << "inserted at the stated slot: on top of the six waiting cards";
    EXPECT_EQ(picked->PositionIndex(), 6);
    EXPECT_EQ(Lane().CardCount(), 11);
    EXPECT_EQ(Lane().InDeckCount(), 6) << "and the first to leave";
    EXPECT_EQ(owned, std::vector<int>{44});
    EXPECT_EQ(Resolve<ReadCardListModel>()->CardIds().size(), 11u);
    // Cards made for a deck of ten must learn the new size as well. A card left at size 10 with
    // index 3 would get place 7, the same as a card at index 4 with size 11.
    for (const auto& card : Deck().Cards()) EXPECT_EQ(card->DeckSize(), 11);
    // Every card, played or not, keeps a graveyard place of its own.
    std::set<int> places;
    for (const auto& card : Deck().Cards()) places.insert(card->DeckSize() - card->PositionIndex());
    EXPECT_EQ(places.size(), 11u);

    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInGraveyard)) << Errors();
    // The card joined during this cycle and must fire in it, once, without waiting for the next
    // one.
    EXPECT_EQ(pickedLog.activations.size(), 1u);
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInDeck, 3000, [&] { EXPECT_EQ(Lane().InDeckCount(), 11); }))
        << Errors();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

// The pick changes the deck's list while the return is still working through it. All ten original
// cards must nevertheless get back, and the combat clock must run again.
TEST_F(CardLaneBenchTest, ACardPickedWhileTheDeckReturnsLeavesTheReturnWhole) {
    StartTen();
    ASSERT_TRUE(StepUntilLane(CardLaneState::AllInGraveyard));
    // The lane needs to be inside the return, not just at its start signal, when the pick begins.
    Step(2);
    ReachCardPickup();
    Deck().AddNewCard(45, {540.0f, 1300.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(StepUntil(
        [&] { return Deck().PendingCard() && Deck().PendingCard()->State() == BattleCardState::NewCardStay; }, 30));
    Deck().InsertPendingCard();  // the card merge's insert, while the return still goes over the deck
    ASSERT_TRUE(StepUntil([&] { return !GameClocks::CombatClock().IsPaused(); }, 600));
    ASSERT_TRUE(StepUntil(
        [&] {
            // The logs cover the ten cards watched at the start, so the inserted card is not
            // counted. The check for an empty log comes first because `back()` on an empty vector
            // is undefined.
            return std::count_if(logs.begin(), logs.end(), [](const CardLog& l) {
                       return !l.states.empty() && l.states.back().first == BattleCardState::InDeck;
                   }) == 10;
        },
        600))
        << "every card of the return arrives";
    EXPECT_EQ(Deck().Cards().size(), 11u);
}

TEST_F(CardLaneBenchTest, AnUnknownSavedCardIsLeftOutOfTheDeck) {
    std::vector<int> ids = kTenCards;
    ids[3] = 999;
    Start({.data = Testing::BattleData::Shipped, .saveData = Deck(kTenCards), .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    // Past the load's own repair, which drops unknown ids: a catalogue that changed under a running battle.
    SaveService().GetBattleSaveData()->SetOwnCardIds(ids);
    StartLane();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "saved card 999 is not in the catalogue"));
    ASSERT_EQ(Deck().Cards().size(), 9u);
    // The nine remaining cards are numbered without a gap, 0 to 8, and know the reduced size; the
    // dropped card's slot is closed, not left empty.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Deck().Cards()[static_cast<size_t>(i)]->PositionIndex(), i);
        EXPECT_EQ(Deck().Cards()[static_cast<size_t>(i)]->DeckSize(), 9);
    }
    EXPECT_EQ(Lane().CardCount(), 9);
    EXPECT_EQ(SaveService().GetBattleSaveData()->OwnCardIds()->size(), 10u) << "the saved ids are only shuffled";
}

// A saved deck longer than a battle can play: the battle takes its first cards, the save keeps all of them.
TEST_F(CardLaneBenchTest, ASavedDeckAboveTheBoundIsPlayedHeldToIt) {
    constexpr int kBound = MasterLimits::MaxDeckCardCount;
    std::vector<int> saved;
    // Repeats the ten ids in turn up to 30 cards above the bound, so the deck is long but every id
    // is a known card.
    for (int i = 0; i < kBound + 30; ++i) saved.push_back(kTenCards[static_cast<size_t>(i) % kTenCards.size()]);
    saved.back() = 44;  // the rest is told apart by its order
    Start({.data = Testing::BattleData::Shipped, .saveData = Deck(saved), .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    StartLane();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Deck().Cards().size(), static_cast<size_t>(kBound));
    EXPECT_EQ(Lane().CardCount(), kBound);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "keeps the other 30 in the save")) << Errors();

    const std::vector<int> kept = *SaveService().GetBattleSaveData()->OwnCardIds();
    ASSERT_EQ(kept.size(), saved.size());
    // The shuffle may reorder the first kBound ids only. Position by position, the 30 behind them
    // must equal the original save.
    EXPECT_TRUE(std::equal(kept.begin() + kBound, kept.end(), saved.begin() + kBound)) << "the rest, untouched";
    std::vector<int> played = Deck().GetCardIds();
    std::vector<int> head(kept.begin(), kept.begin() + kBound);
    EXPECT_EQ(played, head) << "the saved head holds the played deck in its shuffled order";
    // Sorting both heads removes the shuffle and keeps the duplicates, so the comparison shows
    // that no id was lost, added or swapped with the rest.
    std::sort(head.begin(), head.end());
    std::vector<int> savedHead(saved.begin(), saved.begin() + kBound);
    std::sort(savedHead.begin(), savedHead.end());
    EXPECT_EQ(head, savedHead);
}

TEST_F(CardLaneBenchTest, AnEmptyDeckNeverFires) {
    Start({.data = Testing::BattleData::Shipped, .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    SaveService().GetBattleSaveData()->SetOwnCardIds(std::vector<int>{});  // the load deals a fresh deck for none
    StartLane();
    // Long enough for a timer to come round, at 60 frames a second five seconds. The lane must
    // still be Running, since zero cards in the graveyard must not count as a finished cycle.
    Step(300);
    EXPECT_EQ(Lane().CardCount(), 0);
    EXPECT_EQ(Lane().State(), CardLaneState::Running);
    EXPECT_TRUE(Live<BattleCardView>().empty());
}

TEST_F(CardLaneBenchTest, WeaponCardsShowTheWeaponPowerAndFacesFollowTheBook) {
    StartTen();
    Step(3);
    // The buff is added after the cards exist, so it has to reach cards already in play. Cards of
    // other categories must stay at 0.
    Resolve<PlayerAttackBuffModel>()->AddWeaponPower(3);
    for (const auto& card : Deck().Cards()) {
        const bool weapon = CardData::GetById(card->CardId())->Category == CardCategory::Weapon;
        EXPECT_EQ(card->AdditivePower(), weapon ? 3 : 0) << card->CardId();
    }
    // A rank change reaches the faces' stars at once; their numbers (what the next activation reports) stay.
    std::vector<int> powers;
    // Taken after the weapon buff and before the rank change, so any difference at the end comes
    // from the rank alone.
    for (const auto& card : Deck().Cards()) powers.push_back(card->Power());
    for (const auto& card : Deck().Cards())
        SaveService().GetCardBookSaveData()->GetEntry(card->CardId())->Rank.SetValue(2);
    for (BattleCardView* view : Live<BattleCardView>()) {
        const CardView* face = view->GetGameObject()->GetComponentInChildren<CardView>(true);
        ASSERT_NE(face, nullptr);
        int stars = 0;
        // Each active star adds 1, so rank 2 must give exactly 2 whichever of the star objects are
        // used.
        for (const auto& star : face->RankObjects()) stars += star->ActiveSelf();
        EXPECT_EQ(stars, 2);
    }
    for (size_t i = 0; i < powers.size(); ++i) EXPECT_EQ(Deck().Cards()[i]->Power(), powers[i]);
}

// The presenter's side: a card disposed mid-run stays where it was, in state LaneMoving.
TEST_F(CardLaneBenchTest, ACardDestroyedOnTheLaneStaysLaneMoving) {
    Start({.data = Testing::BattleData::Shipped, .saveData = Deck({1, 5}), .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    StartLane();
    ASSERT_TRUE(StepUntil([&] { return Lane().InDeckCount() == 1; }, 200));
    // The card at index 1 is the top one of the two and leaves first. The shared pointer keeps the
    // model alive after its view is gone, so its state can still be read.
    std::shared_ptr<BattleCardModel> card = Deck().Cards()[1];
    ASSERT_EQ(card->State(), BattleCardState::LaneMoving);
    Step(10);
    int destroyed = 0;
    // Views are told apart by position: after ten more frames the moving card is clearly away from
    // the deck's locator, while the waiting one lies within 0.05 of it. The count below makes sure
    // that exactly one view was removed.
    for (BattleCardView* v : Live<BattleCardView>())
        if (Engine::Vector3::Distance(v->GetTransform()->Position(), Locator(LocatorKind::CardDeck)->Position()) >
            0.05f) {
            Engine::Object::Destroy(v->GetGameObject());  // the one that left the pile
            ++destroyed;
        }
    ASSERT_EQ(destroyed, 1);
    Step(200);
    EXPECT_EQ(card->State(), BattleCardState::LaneMoving);
    EXPECT_EQ(Lane().GraveyardCount(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

// The lane's six times per deck level, and one card's measured run from the deck to the graveyard.
TEST_F(CardLaneBenchTest, LaneTimingsByDeckLevel) {
    Start({.data = Testing::BattleData::Shipped, .saveData = Deck({1}), .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    StartLane();
    Watch();
    std::printf(
        "| Level | NextCardInterval | ToLaneTime | LaneMoveTime | ToGraveyardTime | ToDeckNextCardInterval | "
        "ToDeckTime | run (expected) | run (measured) |\n|---|---|---|---|---|---|---|---|---|\n");
    // Overwrites the timing the lane is using instead of starting a new battle per level. The
    // initialiser follows the field order of CardLaneTiming, with LaneMoveTime before ToLaneTime,
    // whereas the printed table has these two the other way round.
    for (const BattleDeckMasterRow& row : Masters().BattleDeckMaster()->Rows) {
        *Lane().Timing() = CardLaneTiming{row.NextCardInterval, row.LaneMoveTime,           row.ToLaneTime,
                                          row.ToGraveyardTime,  row.ToDeckNextCardInterval, row.ToDeckTime};
        // Lets the cycle that began with the previous values finish first. The run measured after
        // it then uses this row's times from start to end.
        ASSERT_TRUE(StepUntilLane(CardLaneState::AllInDeck));
        ASSERT_TRUE(StepUntilLane(CardLaneState::AllInGraveyard));
        const double run = LastRun(logs[0]);
        // NextCardInterval and the two ToDeck times are left out, since they lie before the
        // departure or after the graveyard. The fixed parts add 0.25 + 0.12 + 0.1 = 0.47 seconds
        // to the row's three times.
        const double expected = row.ToLaneTime + row.LaneMoveTime + 0.25 + 0.12 + 0.1 + row.ToGraveyardTime;
        std::printf("| %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.3f | %.3f |\n", row.Level, row.NextCardInterval,
                    row.ToLaneTime, row.LaneMoveTime, row.ToGraveyardTime, row.ToDeckNextCardInterval, row.ToDeckTime,
                    expected, run);
        // Each of the six waits may end up to two frames late.
        EXPECT_NEAR(run, expected, 12.0 / 60) << "level " << row.Level;
    }
}

}  // namespace
