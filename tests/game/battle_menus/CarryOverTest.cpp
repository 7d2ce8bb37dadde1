/*
 * Runs the carry-over window over a battle scene and checks that the model, the cards in the grid
 * and the buttons stay in step. StartWindow builds the scene and fetches the presenter, view and
 * model; Open then sets the limit, starts the selection and waits until the cards are listed and
 * the buttons take presses. From there the tests act mostly by touch and read the result from both
 * the model and the view. Cards are addressed by their position in the sorted grid, not by their
 * place in the deck. The last test compares a drawn frame with a stored picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "game/battle/BattleScreenPreview.h"
#include "game/battle_menus/CarryOverAssets.h"
#include "game/battle_menus/CarryOverLifetimeScope.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/CarryOverPresenter.h"
#include "game/battle_menus/CarryOverView.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/SelectCardFactory.h"
#include "game/cards/SelectCardModel.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/ToggleModel.h"
#include "game/services/AdsManager.h"
#include "game/services/GameTimeScale.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

// The carry-over window from its template over the battle screen, on the shipped cards; the scene's scope holds
// the model and the selectable-card factory as the battle scene does.
class CarryOverTest : public Testing::BattleBench {
protected:
    // A failed ASSERT leaves only this function, so callers check HasFatalFailure before they use
    // the three members set at its end.
    void StartWindow() {
        if (const char* shipped = std::getenv("VESSIN_ASSETS")) Engine::Localization::Current().SetAssetsRoot(shipped);
        Testing::BattleStart start;
        start.mainCanvas = true;
        start.data = Testing::BattleData::Shipped;
        start.registrations.push_back([](Engine::ContainerBuilder& builder) {
            builder.Register<CarryOverModel>(Engine::Lifetime::Singleton);
            builder.Register<SelectCardFactory>(Engine::Lifetime::Singleton).As<ISelectCardFactory>();
            builder.Register<BattlePlayTimeCounter>(Engine::Lifetime::Singleton);
        });
        // Runs while the scene is being set up. The blocking wait makes sure the window and its
        // scope exist before the scopes are looked up below.
        start.objects.push_back([](Engine::Scene& scene) {
            MainCanvas* canvas = nullptr;
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                if (!canvas) canvas = root->GetComponentInChildren<MainCanvas>(true);
            ASSERT_NE(canvas, nullptr);
            Engine::AssetSystem& assets = Engine::AssetSystem::Current();
            CarryOverAssets::Register(assets.Catalog());
            assets.InstantiateAsync(CarryOverAssets::CarryOverKey, canvas->GetTransform()).WaitForCompletion();
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        Arrive();
        ASSERT_FALSE(HasFatalFailure());
        const auto scopes = Live<CarryOverLifetimeScope>();
        ASSERT_EQ(scopes.size(), 1u);
        ASSERT_TRUE(scopes.front()->IsBuilt()) << Errors();
        presenter = scopes.front()->Resolver()->Resolve<CarryOverPresenter>();
        view = Live<CarryOverView>().front();
        model = Resolve<CarryOverModel>();
    }

    // The battle flow's two calls; waits for every card the catalogue knows.
    void Open(const std::vector<int>& deck, int maxKeep, size_t listed) {
        if (maxKeep >= 0) model->SetMaxKeepCount(maxKeep);
        model->StartSelection(deck);
        ASSERT_TRUE(StepUntil([&] { return presenter->Cards().size() == listed; }, 120)) << Errors();
        // Past the pop-in: the buttons take presses.
        Step(static_cast<int>(PopupScaleIn::kSeconds * 60.0f) + 2);
    }

    // A finger on the centre of a rect of the battle screen.
    void Tap(Engine::RectTransform* rect) {
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre. The touch goes to
        // whatever lies on top there, so a mask over a button catches it just as it would catch a
        // finger.
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::Vector2 p =
            Canvas()->GetComponent<Engine::Canvas>()->EventCamera()->WorldToScreenPoint(centre).XY();
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, p);
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, p);
        Step(2);
    }
    void Tap(ButtonView* button) { Tap(button->GetButton()->GetRectTransform()); }
    // The card shown at `position` of the grid, and its model.
    SelectCardView* CardAt(int position) const {
        return view->CardRoot()->GetChild(position)->GetGameObject()->GetComponent<SelectCardView>();
    }
    // Searches by the card's Index, since the order of the presenter's list need not be that of
    // the grid. Gives null when no card has the position; ShownIds and the tests use the result
    // unchecked, so they stay within the listed cards.
    std::shared_ptr<SelectCardModel> ModelAt(int position) const {
        for (const auto& card : presenter->Cards())
            if (card->Index.Value() == position) return card;
        return nullptr;
    }
    void TapCard(int position) { Tap(CardAt(position)->GetRectTransform()); }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (int i = 0; i < view->CardRoot()->ChildCount(); ++i) ids.push_back(ModelAt(i)->GetCardId());
        return ids;
    }
    bool Masked(ButtonView* button) const { return button->DisableMask()->GetGameObject()->ActiveSelf(); }
    std::string KeepCount() const { return view->TextOf(CarryOverTextKind::KeepCount)->GetText(); }

    std::shared_ptr<CarryOverPresenter> presenter;
    CarryOverView* view = nullptr;
    std::shared_ptr<CarryOverModel> model;
};

// Sword 2 and 3, axe 5 and 6, bomb 9: levels 2, 3, 1, 2, 1.
const std::vector<int> kDeck{6, 3, 9, 2, 5};

TEST_F(CarryOverTest, TheWindowListsTheDeckSortedAtNormalSpeedWithTheSceneDetailSwitch) {
    StartWindow();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "hidden from the first frame";
    // A base speed other than 1 stands for a battle that has been sped up, during which the window
    // has to ask for normal speed.
    GameTimeScale::SetBaseSpeed(1.5f);
    Open(kDeck, 2, kDeck.size());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 1);
    EXPECT_EQ(view->TextOf(CarryOverTextKind::HeaderTitle)->GetText(), UiTextTable::GetText(UiTextKey::CarryOver));
    EXPECT_EQ(view->TextOf(CarryOverTextKind::Button)->GetText(), UiTextTable::GetText(UiTextKey::Restart));
    EXPECT_EQ(KeepCount(), "0 / 2");
    EXPECT_TRUE(Masked(view->RestartButton()));
    // Offered because only 2 of the 5 cards can be kept so far.
    EXPECT_TRUE(view->KeepAdButton()->GetGameObject()->ActiveSelf());

    // Sorted by level and then by id: 5 and 9 at level 1, 2 and 6 at level 2, 3 at level 3. The
    // sort button turns the whole order round, equal levels included.
    EXPECT_EQ(ShownIds(), (std::vector<int>{5, 9, 2, 6, 3}));
    Tap(Live<SortButtonView>().front()->GetButton()->GetRectTransform());
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 6, 2, 9, 5}));

    for (const auto& card : presenter->Cards()) EXPECT_FALSE(card->IsDetailButtonVisible.Value());
    // The cards are already listed here, so the switch has to reach existing cards, and without a
    // frame in between.
    Resolve<ToggleModel>()->SetOn(true);
    for (const auto& card : presenter->Cards()) EXPECT_TRUE(card->IsDetailButtonVisible.Value());
    EXPECT_EQ(Errors(), "");
}

TEST_F(CarryOverTest, ChoosingTheKeepCountDisablesAndPricesTheOtherCards) {
    StartWindow();
    ASSERT_FALSE(HasFatalFailure());
    Open(kDeck, 2, kDeck.size());
    ASSERT_FALSE(HasFatalFailure());
    // Positions 0 and 3 hold cards 5 and 6. With both taken the limit of 2 is reached, and cards
    // 9, 2 and 3 are the ones to be sold.
    TapCard(0);
    TapCard(3);
    EXPECT_EQ(model->State.Value(), CarryOverState::AllSelected);
    EXPECT_EQ(KeepCount(), "2 / 2");
    EXPECT_FALSE(Masked(view->RestartButton()));
    for (int i = 0; i < 5; ++i) {
        const bool kept = i == 0 || i == 3;
        EXPECT_EQ(ModelAt(i)->IsSelected(), kept) << i;
        EXPECT_EQ(ModelAt(i)->IsEnabled.Value(), kept) << i;
        EXPECT_EQ(ModelAt(i)->IsSellingPriceVisible.Value(), !kept) << i;
        EXPECT_EQ(ModelAt(i)->IsKeepVisible.Value(), kept) << i;
    }
    // A disabled card takes no tap.
    TapCard(1);
    EXPECT_FALSE(ModelAt(1)->IsSelected());
    EXPECT_EQ(model->SelectedCount.Value(), 2);

    // A kept card stays enabled at the limit, so a second tap can let it go. That frees a slot,
    // and the other cards lose their prices and can be chosen again.
    TapCard(3);
    EXPECT_EQ(model->State.Value(), CarryOverState::Selecting);
    EXPECT_EQ(KeepCount(), "1 / 2");
    EXPECT_TRUE(Masked(view->RestartButton()));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ModelAt(i)->IsEnabled.Value()) << i;
        EXPECT_FALSE(ModelAt(i)->IsSellingPriceVisible.Value()) << i;
    }
    EXPECT_EQ(model->SelectedCardIds, std::vector<int>{ModelAt(0)->GetCardId()});
}

TEST_F(CarryOverTest, TheRestartGoesThroughOnlyWithExactlyTheKeepCountAndSellsTheRest) {
    StartWindow();
    ASSERT_FALSE(HasFatalFailure());
    // Two copies of sword 2: keeping one sells the other.
    Open({2, 9, 2, 5}, 2, 4);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ShownIds(), (std::vector<int>{5, 9, 2, 2}));
    TapCard(2);
    ASSERT_EQ(model->SelectedCount.Value(), 1);
    // Counts the clicks that get through to the button, which tells a press stopped by the mask
    // from a click that arrived and was refused.
    int clicks = 0;
    view->RestartButton()->onClick().AddListener([&clicks] { ++clicks; });
    // A press on the masked button, and a click that would get past the mask: neither restarts.
    Tap(view->RestartButton());
    EXPECT_EQ(clicks, 0) << "the mask takes the press";
    EXPECT_EQ(model->State.Value(), CarryOverState::Selecting);
    // Raises the click directly, so the mask plays no part and the click counter goes to 1. One of
    // two cards is chosen, and the restart has to be refused on that ground alone.
    view->RestartButton()->onClick().Invoke();
    EXPECT_EQ(model->State.Value(), CarryOverState::Selecting);

    TapCard(0);
    ASSERT_EQ(model->State.Value(), CarryOverState::AllSelected);
    Tap(view->RestartButton());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(model->State.Value(), CarryOverState::Restart);
    // Kept ids stand in the order they were tapped. The rest comes from the deck {2, 9, 2, 5} with
    // one 2 and the 5 taken out, which leaves {9, 2} in deck order.
    EXPECT_EQ(model->SelectedCardIds, (std::vector<int>{2, 5}));
    EXPECT_EQ(model->GetUnselectedCardIds(), (std::vector<int>{9, 2}));
}

TEST_F(CarryOverTest, AKeepAdAddsOneCardToKeepUpToTheDeckSize) {
    StartWindow();
    ASSERT_FALSE(HasFatalFailure());
    AdsManager* ads = ApplicationManager::AdsManager();
    ASSERT_NE(ads, nullptr);
    Open({2, 9, 5}, 1, 3);
    ASSERT_FALSE(HasFatalFailure());
    TapCard(0);
    ASSERT_EQ(model->State.Value(), CarryOverState::AllSelected);
    // The expected limit has to differ from the current one, or the last wait would end before the
    // ad has paid out. The placement is read right after the tap, ahead of the reward. A failed
    // ASSERT leaves only the lambda, hence the checks after the calls.
    const auto reward = [&](int expected) {
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }, 600)) << Errors();
        Tap(view->KeepAdButton());
        EXPECT_EQ(ads->CurrentPlacement(), RewardedAdPlacement::CarryOverKeepCount);
        ASSERT_TRUE(StepUntil([&] { return model->MaxKeepCount.Value() == expected; }, 600)) << Errors();
    };
    reward(2);
    ASSERT_FALSE(HasFatalFailure());
    // Back to choosing: the others are enabled again and the restart waits for one more.
    EXPECT_EQ(model->State.Value(), CarryOverState::Selecting);
    EXPECT_EQ(KeepCount(), "1 / 2");
    EXPECT_TRUE(Masked(view->RestartButton()));
    // This card was disabled while the limit of 1 was reached; the raised limit has to enable it
    // again without another tap.
    EXPECT_TRUE(ModelAt(1)->IsEnabled.Value());
    EXPECT_TRUE(view->KeepAdButton()->GetGameObject()->ActiveSelf());

    // The next ad is still loading: a tap changes nothing.
    ASSERT_FALSE(ads->IsRewardedAdReady());
    Tap(view->KeepAdButton());
    Step(5);
    EXPECT_EQ(model->MaxKeepCount.Value(), 2);
    reward(3);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(view->KeepAdButton()->GetGameObject()->ActiveSelf()) << "every card can be kept";
}

// One deck with its limit: listed is how many cards the grid ends up with, keep the limit that has
// to result from them.
struct KeepCountCase {
    const char* name;
    std::vector<int> deck;
    int maxKeep;  // -1: never set
    size_t listed;
    int keep;
};

// Adds the table rows to the window fixture, so each row runs as a test of its own with a newly
// started scene.
class CarryOverKeepCountTest : public CarryOverTest, public ::testing::WithParamInterface<KeepCountCase> {};

TEST_P(CarryOverKeepCountTest, TheKeepCountStaysWithinTheListedCardsAndTheRestartCanBeReached) {
    const KeepCountCase& c = GetParam();
    StartWindow();
    ASSERT_FALSE(HasFatalFailure());
    Open(c.deck, c.maxKeep, c.listed);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(model->MaxKeepCount.Value(), c.keep);
    EXPECT_FALSE(view->KeepAdButton()->GetGameObject()->ActiveSelf()) << "nothing more to keep";
    // Taps exactly as many cards as may be kept. For the empty deck the loop does not run, and the
    // restart has to be open from the beginning with 0 of 0 chosen.
    for (int i = 0; i < c.keep; ++i) TapCard(i);
    EXPECT_FALSE(Masked(view->RestartButton()));
    Tap(view->RestartButton());
    EXPECT_EQ(model->State.Value(), CarryOverState::Restart);
    // Fewer cards listed than the deck holds means that one was unknown, and this has to be
    // reported. In the other rows any error at all is a failure.
    if (c.listed < c.deck.size())
        EXPECT_NE(Errors().find("skips card 99999"), std::string::npos) << Errors();
    else
        EXPECT_EQ(Errors(), "");
}

// In the last row the limit of 3 fits the deck of three ids, yet only two can be listed, so it has
// to drop to 2 or the restart could never be reached. The row names become part of the test names,
// so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Decks, CarryOverKeepCountTest,
    ::testing::Values(KeepCountCase{"NeverSet", {2, 9, 5}, -1, 3, 3}, KeepCountCase{"AboveTheDeck", {2, 9}, 4, 2, 2},
                      KeepCountCase{"EmptyDeck", {}, 2, 0, 0}, KeepCountCase{"UnknownCard", {5, 99999, 9}, 3, 2, 2}),
    [](const ::testing::TestParamInfo<KeepCountCase>& info) { return std::string(info.param.name); });

// The window over the battle screen with the keep count chosen, against its kept picture (VESSIN_UPDATE_GOLDEN=1
// writes it anew; VESSIN_SHOT_DIR keeps the drawn frame).
TEST_F(CarryOverTest, TheWindowLooksAsKept) {
    // Fixed before the scene starts, since the frame is compared pixel by pixel with a stored
    // picture.
    Engine::Screen::SetResolution(540, 960);
    StartWindow();
    ASSERT_FALSE(HasFatalFailure());
    Resolve<BattleBgModel>()->ChangeBackground(1);
    ASSERT_NE(BattleScreenPreview::Populate(*Canvas()), nullptr);
    KeepFrames();
    Open({6, 3, 9, 2, 5, 1, 4, 7}, 3, 8);
    ASSERT_FALSE(HasFatalFailure());
    // Three taps reach the limit of 3, so the picture holds both kept cards and cards with a
    // selling price.
    for (const int i : {1, 4, 6}) TapCard(i);
    Step(30);
    const Testing::TempFolder folder;
    const char* keep = std::getenv("VESSIN_SHOT_DIR");
    const std::string shot = ((keep ? std::filesystem::path(keep) : folder.Path()) / "CarryOver.png").string();
    ASSERT_TRUE(RenderScreenshot(shot));
    Testing::ImageDifference difference;
    Testing::CompareWithGolden(shot, Testing::GoldenPath("game/battle_menus/golden/CarryOver.png"), 48, difference);
    // A fatal failure inside the comparison ends only that function, and its result would not be
    // fit to use below.
    if (HasFatalFailure()) return;
    // Up to half a percent of the pixels may differ. For a frame of 540 by 960 that is 518400 /
    // 200, so the count has to stay below 2592.
    EXPECT_LT(difference.differing, difference.width * difference.height / 200);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
