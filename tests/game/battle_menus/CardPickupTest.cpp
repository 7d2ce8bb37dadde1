/*
 * Drives the card pickup window with injected touches on a battle scene and checks both what it
 * hands back and what it leaves behind. StartPickup builds the scene, subscribes to the picks and
 * fetches the model, view and presenter; Show then offers card ids through the model and waits for
 * the window body, after which a test taps cards, OK or an ad button. Picks gather in one vector
 * that lasts across showings, so a test that counts them again has to clear it. The processing
 * mask, the normal-speed count and the model's visibility are checked as well, since a showing has
 * to give them back however it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"
#include "engine/core/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "game/app/ApplicationManager.h"
#include "game/battle_menus/CardPickupAssets.h"
#include "game/battle_menus/CardPickupLifetimeScope.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CardPickupPresenter.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/SelectCardFactory.h"
#include "game/cards/SelectCardModel.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/ToggleModel.h"
#include "game/services/AdsManager.h"
#include "game/services/GameTimeScale.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundPlayer.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"
#include "support/TempFolder.h"

namespace {

// A card factory whose template fails to load.
class FailingSelectCardFactory : public ISelectCardFactory {
public:
    // Waiting one frame makes the failure arrive after ShowCandidates has returned, so a test can
    // see the processing mask up before it is lifted.
    Engine::Task<Created> CreateAsync(SelectCardInitParam, Engine::CancellationToken ct) override {
        co_await Engine::Async::NextFrame(ct);
        throw std::runtime_error("no selectable card template");
    }
};

// The shipped pickup settings with the chances of a two-level rise set, so a level-up ad is foreseeable.
std::string PickupSettings(int level2UpPercent, int level2UpRarePercent) {
    // Only the last two numbers vary. The raw string is cut open at each of them, and the tail
    // closes the row, the list and the object: (100, 0) ends in "RewardLevel2UpPercent": 100,
    // "RewardLevel2UpRarePercent": 0}]}.
    return R"({"Rows": [{"ID": 1, "RareCardInterval": 5, "RareCardAppearPercent": 5, "RareCardAppearPercentMax": 100,
      "RareCardFirstWave": 2, "CardIds": "1,5,9,13,17,21,25,29,33,37,41,45,49", "FirstRareCardIds": "41",
      "LockCardIds": "2,6,10,14,18,22,26,30,34,42,46", "LockCardIntervalMin": 3, "LockCardIntervalMax": 5,
      "LockTargetCardPercent": 50, "LockRareCardPercent": 15, "RewardLevel2UpPercent": )" +
           std::to_string(level2UpPercent) + R"(, "RewardLevel2UpRarePercent": )" +
           std::to_string(level2UpRarePercent) + "}]}";
}

// The pickup window over the battle screen, its template placed on the main canvas as the battle scene places
// it, and the scene's scope holding what the window takes from it.
class CardPickupTest : public Testing::BattleBench {
protected:
    // A failed ASSERT leaves only this function, so the caller has to check HasFatalFailure before
    // it touches view or presenter, which may still be null. The start settings are taken by
    // value, so what is added to them here does not reach the caller's copy.
    void StartPickup(Testing::BattleStart start = {}, bool failingFactory = false) {
        // Set before the scene starts, because Tap turns world positions into screen points and
        // those depend on the resolution.
        Engine::Screen::SetResolution(540, 960);
        if (const char* shipped = std::getenv("VESSIN_ASSETS")) Engine::Localization::Current().SetAssetsRoot(shipped);
        start.mainCanvas = true;
        start.data = Testing::BattleData::Shipped;
        // The flag is captured by value because the lambda is stored in the settings and run
        // later. Both factories are registered under the same interface, so the failing one takes
        // the real one's place with no other change to the scene.
        start.registrations.push_back([failingFactory](Engine::ContainerBuilder& builder) {
            builder.Register<CardPickupModel>(Engine::Lifetime::Singleton);
            builder.Register<BattlePlayTimeCounter>(Engine::Lifetime::Singleton);
            if (failingFactory)
                builder.Register<FailingSelectCardFactory>(Engine::Lifetime::Singleton).As<ISelectCardFactory>();
            else
                builder.Register<SelectCardFactory>(Engine::Lifetime::Singleton).As<ISelectCardFactory>();
        });
        // The window is loaded with a blocking wait, so it stands under the canvas by the time
        // this callback returns. An ASSERT in here leaves only the lambda; the HasFatalFailure
        // check after Start is what stops the setup.
        start.objects.push_back([](Engine::Scene& scene) {
            MainCanvas* canvas = nullptr;
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                if (!canvas) canvas = root->GetComponentInChildren<MainCanvas>(true);
            ASSERT_NE(canvas, nullptr);
            CardPickupAssets::Register(Engine::AssetSystem::Current().Catalog());
            Engine::AssetSystem::Current()
                .InstantiateAsync(CardPickupAssets::CardPickupKey, canvas->GetTransform())
                .WaitForCompletion();
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        Arrive();
        ASSERT_FALSE(HasFatalFailure());
        Step(2);
        model = Resolve<CardPickupModel>();
        // Subscribed before the first showing, so no pick can be missed.
        model->PickedCard.Subscribe([this](const PickedCardInfo& info) { picks.push_back(info); });
        ASSERT_EQ(Live<CardPickupView>().size(), 1u);
        view = Live<CardPickupView>().front();
        CardPickupLifetimeScope* scope = Live<CardPickupLifetimeScope>().front();
        // The presenter comes from the window's own scope, not from the scene's, so that scope has
        // to be built before its resolver is used.
        ASSERT_TRUE(scope->IsBuilt()) << Errors();
        presenter = scope->Resolver()->Resolve<CardPickupPresenter>();
        ASSERT_NE(presenter, nullptr) << Errors();
    }

    // Offers the cards and waits until the window body is up and has popped in.
    void Show(std::vector<int> ids, bool rare = false, bool bonus = false) {
        model->ShowCandidates(std::move(ids), rare, bonus);
        ASSERT_TRUE(StepUntil([&] { return Shown(view->WindowObject()); })) << Errors();
        Step(15);
    }

    // Null counts as not shown. The whole parent chain is asked, so an active object inside a
    // hidden window counts as not shown too.
    bool Shown(const Engine::GameObject* object) const { return object && object->ActiveInHierarchy(); }
    // Asks the mask's own flag and not its parents', so the answer does not depend on whether the
    // window is up.
    static bool Masked(ButtonView* button) { return button->DisableMask()->GetGameObject()->ActiveSelf(); }
    static bool ProcessingMaskShown() { return ApplicationManager::Instance()->_processingMask.Get()->ActiveSelf(); }
    // The index is the place among the cards actually made, so ids that were skipped leave no gap.
    // A wrong index throws from at() instead of reading past the end.
    SelectCardModel& CardModel(size_t i) { return *presenter->Cards().at(i).first; }
    SelectCardView* CardView(size_t i) { return presenter->Cards().at(i).second.Get(); }

    // A finger on the centre of a rect of the main canvas.
    void Tap(const Engine::Component* target) {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (0, 0) and
        // (100, 60) give (50, 30). Down and up are injected at the same point, which makes a tap
        // and not a drag, and the frames stepped afterwards let the input be handled. Whatever
        // lies on top at that point takes the touch, which is how the masks get tested.
        ASSERT_NE(target, nullptr);
        Engine::RectTransform* rect = target->GetGameObject()->GetRectTransform();
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::Vector2 p =
            Canvas()->GetComponent<Engine::Canvas>()->EventCamera()->WorldToScreenPoint(centre).XY();
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, p);
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, p);
        Step(2);
    }
    void TapCard(size_t i) { Tap(CardView(i)); }
    void TapOk() { Tap(view->OkButton()); }
    // A press that reaches the button whatever lies over it, as a script's would.
    void PressOk() {
        view->OkButton()->GetButton()->Press();
        Step();
    }
    // Waits for a rewarded ad to be ready, taps `button` and waits for the reward.
    void WatchAd(const Engine::Component* button, const std::function<bool()>& rewarded) {
        // The condition has to be false before the tap, otherwise the wait ends at once and proves
        // nothing. As in the setup, a failed ASSERT leaves only this helper, so callers check
        // HasFatalFailure after it.
        AdsManager* ads = ApplicationManager::AdsManager();
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); })) << Errors();
        Tap(button);
        ASSERT_TRUE(StepUntil(rewarded)) << Errors();
        Step(2);
    }
    // A sound playing on two players is listed twice, so a count over the names also finds a sound
    // started once too often.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& p : ApplicationManager::Instance()->SoundManager()->Players())
            if (p->IsPlaying()) names.push_back(p->GetSoundName());
        return names;
    }

    std::shared_ptr<CardPickupModel> model;
    std::shared_ptr<CardPickupPresenter> presenter;
    // Not owned: the scene holds the view, and the pointer is good only while the scene lives.
    CardPickupView* view = nullptr;
    // Filled by the subscription made in StartPickup, in the order the picks were made.
    std::vector<PickedCardInfo> picks;
};

TEST_F(CardPickupTest, ThreeOrFourCandidatesAreLaidOutAndOnlyTheFourthIsLocked) {
    StartPickup();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "hidden from the first frame";
    // Switched on before any card exists, so the cards have to take the current value when they
    // are made and not just follow later changes.
    Resolve<ToggleModel>()->SetOn(true);
    struct Case {
        std::vector<int> ids;
        float scale;
        float spacing;
    };
    // Three cards are drawn larger and further apart than four. Running both in one scene also
    // shows that the second showing replaces the layout of the first.
    const Case cases[] = {{{1, 5, 9}, 1.5f, 126.0f}, {{13, 17, 21, 25}, 1.25f, 53.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.size());
        Show(c.ids);
        ASSERT_EQ(presenter->Cards().size(), c.ids.size());
        EXPECT_FALSE(ProcessingMaskShown());
        // One request for normal speed is held while the window is up; the check after the pick
        // expects it back at 0.
        EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 1);
        EXPECT_FLOAT_EQ(view->HorizontalLayout()->Spacing(), c.spacing);
        EXPECT_TRUE(Shown(view->TextOf(CardPickupTextKind::HeaderTitle)->GetGameObject()));
        EXPECT_FALSE(Shown(view->TextOf(CardPickupTextKind::HeaderTitleBonus)->GetGameObject()));
        EXPECT_FALSE(Shown(view->RewardedAdsButton()->GetGameObject())) << "no game over yet: no ad";
        EXPECT_TRUE(Masked(view->OkButton()));
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(CardModel(i).GetCardId(), c.ids[i]);
            EXPECT_FLOAT_EQ(CardView(i)->GetTransform()->LocalScale().x, c.scale);
            // The same test serves both cases: with three cards i stops at 2, so none may be
            // locked, and with four only the last one is.
            EXPECT_EQ(CardModel(i).IsLocked.Value(), i == 3);
            EXPECT_EQ(Shown(CardView(i)->UnlockObject()), i == 3);
            EXPECT_TRUE(CardModel(i).IsDetailButtonVisible.Value()) << "the scene's detail switch is on";
        }
        // The locked card takes no tap.
        if (c.ids.size() == 4) {
            TapCard(3);
            EXPECT_FALSE(CardModel(3).IsSelected());
            EXPECT_TRUE(Masked(view->OkButton()));
        }
        // The card list is opened and put away in the middle of the showing, and the pick that
        // follows still has to go through.
        view->CardListButton()->Press();
        EXPECT_EQ(Resolve<ReadCardListModel>()->Visibility.Value(), ReadCardListVisibility::Show);
        Resolve<ReadCardListModel>()->Visibility.SetValue(ReadCardListVisibility::Hide);
        Step(3);
        TapCard(0);
        TapOk();
        ASSERT_EQ(picks.size(), 1u);
        // Emptied so that the next case can expect exactly one pick again.
        picks.clear();
        EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
    }
    EXPECT_EQ(Errors(), "");
}

// OK takes a card only while one is selected: the mask over the button catches the finger, and a press that
// reaches the button all the same is refused unless the selected card of this showing is free to take.
TEST_F(CardPickupTest, OkIsRefusedUnlessAFreeCardOfThisShowingIsSelected) {
    StartPickup();
    ASSERT_FALSE(HasFatalFailure());
    Show({1, 5, 9, 13});
    TapOk();
    PressOk();
    EXPECT_TRUE(picks.empty()) << "nothing selected";

    TapCard(0);
    EXPECT_FALSE(Masked(view->OkButton()));
    TapCard(2);
    EXPECT_FALSE(CardModel(0).IsSelected()) << "one card at a time";
    EXPECT_TRUE(CardModel(2).IsSelected());
    TapCard(2);
    EXPECT_TRUE(Masked(view->OkButton())) << "the selected card tapped again is let go";
    TapOk();
    PressOk();
    EXPECT_TRUE(picks.empty()) << "the last tapped card is no longer selected";

    // Selected without its ad, the locked card is not given.
    CardModel(3).Select();
    CardModel(3).Clicked.OnNext(3);
    PressOk();
    EXPECT_TRUE(picks.empty()) << "locked";
    EXPECT_TRUE(Shown(view->WindowObject()));

    TapCard(1);
    // Read before OK, because the pick empties the presenter's card list and CardView(1) would
    // throw afterwards.
    const Engine::Vector3 position = CardView(1)->GetTransform()->Position();
    TapOk();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].CardId, 5);
    EXPECT_FLOAT_EQ(picks[0].Position.x, position.x);
    EXPECT_FLOAT_EQ(picks[0].Position.y, position.y);
    // The pick carries the scale the card had on screen, which is 1.25 in a showing of four.
    EXPECT_FLOAT_EQ(picks[0].Scale.x, 1.25f);
    EXPECT_EQ(model->Visibility.Value(), CardPickupVisibility::Hide);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(presenter->Cards().empty());
    PressOk();
    EXPECT_EQ(picks.size(), 1u) << "once";

    // The next showing starts with nothing selected: the index of the last pick is not taken again.
    Show({17, 21, 25});
    // -1 stands for no selection. The last showing ended with index 1 picked, which would be a
    // valid index among these three cards too, so a value left over would give card 21 at the next
    // press.
    EXPECT_EQ(presenter->SelectedIndex(), -1);
    PressOk();
    EXPECT_EQ(picks.size(), 1u);
    Step(2);
    // The earlier showing made four cards, so any of them still alive would push the count above
    // three.
    EXPECT_EQ(Live<SelectCardView>().size(), 3u) << "the last showing's cards are gone";
    EXPECT_EQ(Errors(), "");
}

TEST_F(CardPickupTest, TheLevelUpAdIsOfferedAfterAGameOverAndRaisesEveryCandidate) {
    Testing::BattleStart start;
    start.wave = 3;
    start.gameOverCount = 1;
    // Normal cards always rise two levels when they can, rare ones one.
    start.tables = {{"CardPickupSettingsMaster", PickupSettings(100, 0)}};
    StartPickup(start);
    ASSERT_FALSE(HasFatalFailure());

    // No offer before the first game over; after it, at wave 3 whatever the remote value (off here).
    struct Offer {
        int wave, gameOverCount;
        bool offered;
    };
    // Each row misses just one condition: the first has the wave but no game over, the second has
    // the game over but comes a wave too early. The showing after the loop meets both.
    for (const Offer& o : {Offer{3, 0, false}, Offer{2, 1, false}}) {
        // The phase is set before the showing, so that the window finds the new wave and game-over
        // count when it opens.
        PhaseModel().Setup(1, 1, o.wave, o.gameOverCount, 0);
        Show({1, 5, 9});
        EXPECT_EQ(Shown(view->RewardedAdsButton()->GetGameObject()), o.offered) << o.wave << " " << o.gameOverCount;
        TapCard(0);
        TapOk();
    }
    PhaseModel().Setup(1, 1, 3, 1, 0);
    // Drops the two picks made in the loop, so that the count further down starts from zero.
    picks.clear();
    // Sword 1 rises to 3, Holy Sword (rare) 1 to 2, Sword 3 only to 4 (the last level), Sword 4 stays.
    Show({1, 41, 3, 4});
    ASSERT_TRUE(Shown(view->RewardedAdsButton()->GetGameObject()));
    EXPECT_EQ(view->TextOf(CardPickupTextKind::RewardedAdsButton)->GetText(),
              UiTextTable::GetText(UiTextKey::AllCardLvUp));
    // The wait watches card 0, whose id has to go from 1 to 3. Card 3 could not signal the reward,
    // since its id 4 is the last level and stays as it is.
    WatchAd(view->RewardedAdsButton(), [&] { return CardModel(0).GetCardId() != 1; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ApplicationManager::AdsManager()->CurrentPlacement(), RewardedAdPlacement::PickupLevelUp);
    // {1, 41, 3, 4} becomes {3, 42, 4, 4}. The model's list and the cards on screen have to change
    // together, which the loop below compares one by one.
    EXPECT_EQ(model->CandidateCardIds, (std::vector<int>{3, 42, 4, 4}));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(CardModel(i).GetCardId(), model->CandidateCardIds[i]);
    EXPECT_FALSE(Shown(view->RewardedAdsButton()->GetGameObject())) << "once a showing";

    TapCard(1);
    TapOk();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].CardId, 42) << "the card as it stands now";
}

TEST_F(CardPickupTest, TheLockedCardIsFreedByItsAdAndCanThenBePicked) {
    StartPickup();
    ASSERT_FALSE(HasFatalFailure());
    Show({1, 5, 9, 42});
    ASSERT_TRUE(CardModel(3).IsLocked.Value());
    // The unlock ad does not depend on a game over: this battle starts with the default settings,
    // under which the level-up ad is not offered.
    WatchAd(CardView(3)->UnlockButton(), [&] { return !CardModel(3).IsLocked.Value(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ApplicationManager::AdsManager()->CurrentPlacement(), RewardedAdPlacement::PickupUnlock);
    EXPECT_FALSE(Shown(CardView(3)->UnlockObject()));
    TapCard(3);
    EXPECT_TRUE(CardModel(3).IsSelected());
    TapOk();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].CardId, 42);
}

TEST_F(CardPickupTest, CandidatesTheCatalogueLacksAreSkippedAndTheMaskAlwaysLifts) {
    StartPickup();
    ASSERT_FALSE(HasFatalFailure());
    // The unknown id is dropped and the rest close up, so card 5 moves from index 2 to index 1,
    // where it is tapped below.
    Show({1, 9999, 5});
    EXPECT_NE(Errors().find("9999"), std::string::npos) << Errors();
    ASSERT_EQ(presenter->Cards().size(), 2u);
    EXPECT_EQ(model->CandidateCardIds, (std::vector<int>{1, 5}));
    // The scale follows the cards that were made, not the ids that were offered: three would be
    // drawn at 1.5, while the two that are left get 1.25.
    EXPECT_FLOAT_EQ(CardView(1)->GetTransform()->LocalScale().x, 1.25f);
    EXPECT_FALSE(ProcessingMaskShown());
    TapCard(1);
    TapOk();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].CardId, 5);

    // Nothing to show: no window, the battle speed and the input given back.
    model->ShowCandidates({9998, 9999}, false, false);
    Step(5);
    EXPECT_EQ(model->Visibility.Value(), CardPickupVisibility::Hide);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ProcessingMaskShown());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
    EXPECT_NE(Errors().find("no candidate to show"), std::string::npos) << Errors();
}

// The window closes without a pick, so that the battle can go on; the input and the battle speed are given back.
TEST_F(CardPickupTest, ACardThatCannotBeMadeClosesThePickupAndLiftsTheMask) {
    StartPickup({}, true);
    ASSERT_FALSE(HasFatalFailure());
    model->ShowCandidates({1, 5, 9}, false, false);
    // Checked before any frame has run, so the mask has to go up within the ShowCandidates call
    // itself.
    EXPECT_TRUE(ProcessingMaskShown());
    // The factory fails after one frame; the others leave time for the failure to reach the code
    // that closes the window.
    Step(3);
    EXPECT_FALSE(ProcessingMaskShown());
    EXPECT_NE(Errors().find("no selectable card template"), std::string::npos) << Errors();
    EXPECT_EQ(model->Visibility.Value(), CardPickupVisibility::Hide);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
    EXPECT_TRUE(picks.empty());
}

TEST_F(CardPickupTest, ARareOrBonusShowingPlaysItsSoundUnderItsHeader) {
    Testing::BattleStart start;
    start.sounds = true;
    StartPickup(start);
    ASSERT_FALSE(HasFatalFailure());
    LoadSounds();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        bool rare, bonus;
    };
    // The sound follows the rare flag and the header follows the bonus flag. The middle row, rare
    // without bonus, tells the two apart.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.rare) + " " + std::to_string(c.bonus));
        // Show is not used here, because it runs 15 more frames once the window is up and a short
        // sound could be over by then. The players are read as soon as the view becomes active.
        model->ShowCandidates({1, 41, 9}, c.rare, c.bonus);
        ASSERT_TRUE(StepUntil([&] { return view->GetGameObject()->ActiveSelf(); })) << Errors();
        const std::vector<std::string> playing = Playing();
        EXPECT_EQ(std::count(playing.begin(), playing.end(), "SE_RareCardPickUp"), c.rare ? 1 : 0);
        Step(2);
        EXPECT_EQ(Shown(view->TextOf(CardPickupTextKind::HeaderTitle)->GetGameObject()), !c.bonus);
        EXPECT_EQ(Shown(view->TextOf(CardPickupTextKind::HeaderTitleBonus)->GetGameObject()), c.bonus);
        TapCard(0);
        TapOk();
        // Gives the sound time to end before the next showing. Two rare showings follow each
        // other, and a sound still running from the first would make the count 2 in the second.
        Step(60);
    }
}

// The window over the battle screen (VESSIN_SHOT_DIR keeps the frames): three cards, one selected; then a bonus
// showing of four with the level-up offer.
TEST_F(CardPickupTest, ThePickupOverTheBattleScreen) {
    Testing::BattleStart start;
    start.wave = 3;
    start.gameOverCount = 1;
    start.saveData = Testing::BattleBench::Deck({1, 5, 9, 13, 17});
    StartPickup(start);
    ASSERT_FALSE(HasFatalFailure());
    KeepFrames();
    const Testing::TempFolder folder;
    const char* keep = std::getenv("VESSIN_SHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : folder.Path();

    // Overrides the wave and game-over count the battle was started with, so the first picture
    // shows no level-up offer. The second Setup call brings them back for the bonus picture.
    PhaseModel().Setup(1, 1, 2, 0, 0);
    Show({1, 21, 29});
    TapCard(1);
    Step(20);
    EXPECT_TRUE(RenderScreenshot((dir / "CardPickup.png").string()));
    // The pick closes the first window, so the bonus showing opens from the hidden state.
    TapOk();

    PhaseModel().Setup(1, 1, 3, 1, 0);
    Show({41, 13, 33, 46}, true, true);
    Step(20);
    EXPECT_TRUE(RenderScreenshot((dir / "CardPickupBonus.png").string()));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
