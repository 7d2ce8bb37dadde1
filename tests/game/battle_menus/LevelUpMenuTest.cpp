/*
 * Drives the level-up menu inside a running battle scene: a fixture starts the bench with the
 * menu, a growth model and a money box, taps buttons through injected pointer input, and reads
 * back models, views and the saved data. StartMenu has to come first in a test, since it fills the
 * scope and view pointers that the other helpers use; showing the menu then makes the rows that
 * Row looks up. The fixture and the menu's container share the same growth and money objects, so a
 * value set by a test reaches the menu, and a purchase shows up in the test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Localization.h"
#include "engine/ui/PointerInput.h"
#include "game/app/CommonSaveData.h"
#include "game/app/PlayerSaveData.h"
#include "game/battle_menus/IMoneyBox.h"
#include "game/battle_menus/LevelUpMenuAssets.h"
#include "game/battle_menus/LevelUpMenuButtonView.h"
#include "game/battle_menus/LevelUpMenuBuyPresenter.h"
#include "game/battle_menus/LevelUpMenuBuyView.h"
#include "game/battle_menus/LevelUpMenuItemFactory.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuLifetimeScope.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/LevelUpMenuPresenter.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "support/BattleBench.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

// The money box as the battle's would be: value and running total, no lower bound.
class TestMoneyBox : public IMoneyBox {
public:
    // Open to the tests, so they can set the money without moving the running total that decides
    // the ad reward.
    Engine::ReactiveProperty<int> Value{0};
    Engine::ReactiveProperty<int> Total{0};
    const Engine::ReactiveProperty<int>& ValueProperty() const override { return Value; }
    const Engine::ReactiveProperty<int>& TotalProperty() const override { return Total; }
    int GetValue() const override { return Value.Value(); }
    // A purchase comes in as a negative amount and lowers Value alone: Add(-80) on 80 leaves Value
    // 0 and Total as it was. Total is written first, so a subscriber of Value already reads the
    // new total. Neither sum is limited here, so the stop at INT_MAX that the coin ad test expects
    // has to come from the caller.
    void Add(int amount, bool) override {
        if (amount > 0) Total.SetValue(Total.Value() + amount);
        Value.SetValue(Value.Value() + amount);
    }
};

// Levels count from 1 and serve as the row numbers Fill looks up, so each must exist in its master
// table. The default is the first row of every ladder.
struct Levels {
    int hp = 1;
    int deck = 1;
    int carryOver = 1;
};

class LevelUpMenuTest : public Testing::BattleBench {
protected:
    // The battle with the level-up menu and the HUD button; the growth model filled as the battle flow does.
    void StartMenu(int money, Levels levels = {}, std::map<std::string, std::string> tables = {},
                   Testing::BattleData data = Testing::BattleData::Fixture) {
        // Set before the battle starts, so whatever subscribes while the scene is built finds the
        // right amount from the beginning.
        moneyBox->Value.SetValue(money);
        // The screens' texts, as the shipped game reads them.
        if (const char* shipped = std::getenv("VESSIN_ASSETS")) Engine::Localization::Current().SetAssetsRoot(shipped);
        Testing::BattleStart start;
        start.mainCanvas = true;
        start.tables = std::move(tables);
        start.data = data;
        // Growth and money go in as ready instances so that the fixture keeps hold of the very
        // objects the menu works on. The menu model is a singleton for the same reason: the
        // Resolve below must return the one the menu listens to.
        start.registrations.push_back([this](Engine::ContainerBuilder& builder) {
            builder.Register<LevelUpMenuModel>(Engine::Lifetime::Singleton);
            builder.RegisterInstance(growth);
            builder.RegisterInstance(moneyBox).As<IMoneyBox>();
            builder.Register<BattlePlayTimeCounter>(Engine::Lifetime::Singleton);
        });
        // The catalog needs the menu's entries before anything can be instantiated by key. Waiting
        // for completion means that the menu exists when this hook returns.
        start.objects.push_back([](Engine::Scene&) {
            LevelUpMenuAssets::Register(Engine::AssetSystem::Current().Catalog());
            Engine::AssetSystem::Current().InstantiateAsync(LevelUpMenuAssets::LevelUpMenuKey).WaitForCompletion();
        });
        Start(start);
        // A fatal assertion inside a helper leaves only that helper, so its outcome is asked for
        // after each call; otherwise the setup would go on with a battle that never started.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Canvas(), nullptr);
        Arrive();
        ASSERT_FALSE(HasFatalFailure());
        Fill(levels);
        Step(2);
        menuModel = Resolve<LevelUpMenuModel>();
        // Checked with ASSERT because front() on an empty list is undefined.
        ASSERT_EQ(Live<LevelUpMenuView>().size(), 1u);
        menu = Live<LevelUpMenuView>().front();
        buy = Live<LevelUpMenuBuyView>().front();
        scope = Live<LevelUpMenuLifetimeScope>().front();
        ASSERT_TRUE(scope->IsBuilt()) << Errors();
    }

    // Puts each ladder at a table row, passing the row's ID as the level together with the value
    // it grants. The maxima, taken from the row counts, must be set first: the setters clamp
    // against them, and with a maximum still at 0 a level of 1 would be stored as 0.
    void Fill(Levels levels) {
        const MasterManager& m = Masters();
        growth->SetMaxLevels(m.PlayerHpMaster()->Count(), m.BattleDeckMaster()->Count(),
                             m.PlayerCarryOverMaster()->Count());
        const auto* hp = m.PlayerHpMaster()->GetRow(levels.hp, true);
        const auto* deck = m.BattleDeckMaster()->GetRow(levels.deck, true);
        const auto* carry = m.PlayerCarryOverMaster()->GetRow(levels.carryOver, true);
        growth->SetHpLevel(hp->ID, hp->Hp);
        growth->SetDeckLevel(deck->ID, deck->DeckPower);
        growth->SetCarryOverLevel(carry->ID, carry->Count);
    }

    // Shows the menu as the HUD does, without a start button, and makes sure the rows are there
    // before a test reaches through them.
    void OpenMenu() {
        menuModel->ShowMenu();
        Step(3);
        ASSERT_NE(Row(GrowthKind::Hp), nullptr) << Errors();
    }

    // The kind's numeric value is the index, so the presenter must keep its rows in the order of
    // GrowthKind. Needs the scope from StartMenu and a menu that has been shown once.
    LevelUpMenuItemView* Row(GrowthKind kind) {
        return scope->Resolver()->Resolve<LevelUpMenuPresenter>()->Rows()[static_cast<size_t>(kind)].second;
    }

    // A finger on the centre of a button of the overlay canvas (its world point is its screen point).
    void Tap(ButtonView* button) {
        ASSERT_NE(button, nullptr);
        const Engine::Vector3 p = button->GetButton()->GetTransform()->Position();
        // Down and up land on the same point, which makes a click. The touch goes to whatever lies
        // on top there, so a masked button isn't reached this way; tests that want to get past the
        // mask call Press instead.
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, {p.x, p.y});
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, {p.x, p.y});
        Step(2);
    }

    // Reads the mask's own flag, whether or not the button's parents are visible, while Shown also
    // counts a hidden parent as hidden.
    static bool Masked(ButtonView* button) { return button->DisableMask()->GetGameObject()->ActiveSelf(); }
    bool Shown(const Engine::Component* view) const { return view->GetGameObject()->ActiveInHierarchy(); }

    // Made with the fixture and not in StartMenu, so a test can subscribe to the growth model
    // before the menu exists.
    std::shared_ptr<PlayerGrowthModel> growth = std::make_shared<PlayerGrowthModel>();
    std::shared_ptr<TestMoneyBox> moneyBox = std::make_shared<TestMoneyBox>();
    std::shared_ptr<LevelUpMenuModel> menuModel;
    // The scene owns these views; the pointers only borrow them and stay null until StartMenu has
    // found them.
    LevelUpMenuView* menu = nullptr;
    LevelUpMenuBuyView* buy = nullptr;
    LevelUpMenuLifetimeScope* scope = nullptr;
};

// Goes through the three show states on one menu: start button alone, window with start button,
// window with close button. The counts at the end come after the window was shown twice, so three
// rows and a single template load mean that the second showing reused the first one's rows.
TEST_F(LevelUpMenuTest, EachShowStateShowsItsButtonsAndTheRowsAreMadeOnce) {
    StartMenu(0);
    EXPECT_FALSE(Shown(menu));

    menuModel->ShowStartButtonOnly();
    Step(3);
    EXPECT_TRUE(Shown(menu));
    EXPECT_FALSE(menu->WindowRoot()->ActiveSelf()) << "a first run shows only the start button";
    EXPECT_TRUE(menu->StartButton()->GetGameObject()->ActiveSelf());
    Tap(menu->StartButton());
    EXPECT_FALSE(menuModel->IsShown());
    EXPECT_FALSE(Shown(menu));

    menuModel->ShowMenuAndStartButton();
    Step(3);
    EXPECT_TRUE(menu->WindowRoot()->ActiveSelf());
    EXPECT_TRUE(menu->StartButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->CloseButton()->GetGameObject()->ActiveSelf());
    Tap(menu->StartButton());

    menuModel->ShowMenu();
    Step(3);
    EXPECT_FALSE(menu->StartButton()->GetGameObject()->ActiveSelf()) << "from the HUD: no start button";
    EXPECT_TRUE(menu->CloseButton()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Row(GrowthKind::Hp)->GetText(LevelUpMenuItemTextKind::StatusValue), "100") << "base HP + 0";
    EXPECT_EQ(Row(GrowthKind::CarryOver)->GetText(LevelUpMenuItemTextKind::StatusValue), "1");
    EXPECT_EQ(Live<LevelUpMenuItemView>().size(), 3u);
    auto factory = scope->Resolver()->Resolve<ILevelUpMenuItemFactory>();
    EXPECT_EQ(dynamic_cast<LevelUpMenuItemFactory&>(*factory).TemplateLoadCount(), 1);
    EXPECT_EQ(Errors(), "");
}

// Money 80 buys the fixture's Hp level 2 (price 80); the menu saves the levels and the money when it closes.
TEST_F(LevelUpMenuTest, BuyingSpendsThePriceRaisesTheLevelAndClosingSaves) {
    // Exactly the price, so "affordable" has to include equality; the test with 79 covers the
    // other side.
    StartMenu(80);
    OpenMenu();
    EXPECT_TRUE(Row(GrowthKind::Hp)->IsNoticeIconVisible());
    EXPECT_FALSE(Row(GrowthKind::CarryOver)->IsNoticeIconVisible()) << "300 is not affordable";
    Tap(Row(GrowthKind::Hp)->Button());
    ASSERT_TRUE(Shown(buy));
    // Base HP 100 with the level 1 bonus of 0 gives 100; level 2 grants 20, hence 120.
    EXPECT_EQ(buy->GetText(LevelUpMenuBuyTextKind::BeforeStatus), "100");
    EXPECT_EQ(buy->GetText(LevelUpMenuBuyTextKind::AfterStatus), "120");
    EXPECT_FALSE(Masked(buy->BuyButton()));

    Tap(buy->BuyButton());
    EXPECT_FALSE(Shown(buy));
    // One tap moves everything together: level 1 to 2, bonus 0 to 20, money 80 - 80 = 0. The row
    // follows without the menu being reopened, and its notice goes out because nothing is left for
    // level 3.
    EXPECT_EQ(growth->HpLevel(), 2);
    EXPECT_EQ(growth->BonusHp(), 20);
    EXPECT_EQ(moneyBox->GetValue(), 0);
    EXPECT_EQ(moneyBox->Total.Value(), 0) << "spending leaves the total";
    EXPECT_EQ(Row(GrowthKind::Hp)->GetText(LevelUpMenuItemTextKind::StatusValue), "120");
    EXPECT_FALSE(Row(GrowthKind::Hp)->IsNoticeIconVisible());
    EXPECT_EQ(SaveService().GetPlayerSaveData()->HpLevel(), 1) << "nothing saved before the menu closes";

    Tap(menu->CloseButton());
    EXPECT_FALSE(menuModel->IsShown());
    // Reads the save back, so the lines below compare what was written and not objects still held
    // in memory.
    SaveService().LoadSaveData();
    EXPECT_EQ(SaveService().GetPlayerSaveData()->HpLevel(), 2);
    EXPECT_EQ(SaveService().GetPlayerSaveData()->DeckLevel(), 1);
    EXPECT_EQ(SaveService().GetCommonSaveData()->OwnMoney(), 0);
}

// The levels are put straight into the growth model and no purchase is made, so only the closing
// itself can have written them.
TEST_F(LevelUpMenuTest, ClosingWithoutBuyingStillSavesLevelsAndMoney) {
    StartMenu(42, {.hp = 2, .deck = 1, .carryOver = 2});
    OpenMenu();
    Tap(menu->CloseButton());
    SaveService().LoadSaveData();
    EXPECT_EQ(SaveService().GetPlayerSaveData()->HpLevel(), 2);
    EXPECT_EQ(SaveService().GetPlayerSaveData()->CarryOverLevel(), 2);
    EXPECT_EQ(SaveService().GetCommonSaveData()->OwnMoney(), 42);
}

// Short of the price the buy button is masked: a finger on it reaches nothing, and a press that gets to the
// button all the same (as a script would) is refused by the handler.
TEST_F(LevelUpMenuTest, TheBuyButtonRefusesWhenTheMoneyIsShort) {
    // One short of the price of 80.
    StartMenu(79);
    OpenMenu();
    EXPECT_FALSE(Row(GrowthKind::Hp)->IsNoticeIconVisible());
    Tap(Row(GrowthKind::Hp)->Button());
    ASSERT_TRUE(Shown(buy));
    EXPECT_TRUE(Masked(buy->BuyButton()));

    Tap(buy->BuyButton());
    EXPECT_TRUE(Shown(buy)) << "the mask took the touch";
    buy->BuyButton()->GetButton()->Press();
    Step();
    EXPECT_EQ(growth->HpLevel(), 1);
    EXPECT_EQ(moneyBox->GetValue(), 79);
    EXPECT_TRUE(Shown(buy));
}

// The fixture's Hp ladder ends at level 3 and CarryOver at level 2. With 100000 in the box, money
// can't be what blocks the buttons; the missing next level is.
TEST_F(LevelUpMenuTest, ALadderAtItsTopShowsItsValueADisabledButtonAndNoNotice) {
    StartMenu(100000, {.hp = 3, .deck = 1, .carryOver = 2});
    OpenMenu();
    LevelUpMenuPresenter& presenter = *scope->Resolver()->Resolve<LevelUpMenuPresenter>();
    const GrowthRowInfo top = presenter.GetGrowthRowInfo(GrowthKind::Hp);
    // A price of -1 stands for "no next level", and Next then repeats Current. 145 is the base 100
    // plus the third row's 45.
    EXPECT_EQ(top.Price, -1);
    EXPECT_EQ(top.Current, "145");
    EXPECT_EQ(top.Next, top.Current);
    // Deck is left out because it stands at level 1 and still has a next row.
    for (GrowthKind kind : {GrowthKind::Hp, GrowthKind::CarryOver}) {
        LevelUpMenuItemView* row = Row(kind);
        EXPECT_TRUE(Masked(row->Button()));
        EXPECT_FALSE(row->Button()->GetButton()->Interactable());
        EXPECT_FALSE(row->IsNoticeIconVisible());
        EXPECT_EQ(row->GetText(LevelUpMenuItemTextKind::Button), UiTextTable::GetText(UiTextKey::Max));
        // Press skips the touch path and its mask, so the popup must stay shut even when the press
        // gets through to the button.
        row->Button()->GetButton()->Press();
        Step();
        EXPECT_FALSE(Shown(buy)) << "a ladder at its top offers nothing";
    }
    // 7 is no growth kind; it gets the same -1 as a finished ladder.
    EXPECT_EQ(presenter.GetGrowthRowInfo(static_cast<GrowthKind>(7)).Price, -1);
}

// The HP row shows the knight's full HP as the battle sets it, also where base and bonus pass the int range.
TEST_F(LevelUpMenuTest, TheHpRowSaturatesAtTheEndOfTheIntRange) {
    // At level 1 the bonus is 0, so Current just reaches INT_MAX. Next would be INT_MAX + 20,
    // which has to stop at the limit and not wrap to a negative number.
    StartMenu(0, {}, {{"PlayerMaster", R"({"Rows":[{"ID":1,"Hp":2147483647,"Power":0}]})"}});
    OpenMenu();
    const GrowthRowInfo hp = scope->Resolver()->Resolve<LevelUpMenuPresenter>()->GetGrowthRowInfo(GrowthKind::Hp);
    EXPECT_EQ(hp.Current, std::to_string(INT_MAX));
    EXPECT_EQ(hp.Next, std::to_string(INT_MAX));
}

// The ad money follows the running total; the reward is saved at once, never overflows, and unmasks the buy
// button while the popup stays open.
TEST_F(LevelUpMenuTest, TheCoinAdAddsTheRewardSavesItAndUnmasksTheBuyButton) {
    StartMenu(40);
    auto presenter = scope->Resolver()->Resolve<LevelUpMenuBuyPresenter>();
    EXPECT_EQ(presenter->AdRewardAmount(), 50) << "total 0 reaches the first threshold";
    // The reward goes by the running total, not by the money in hand: 0 to 499 gives 50, 500
    // starts the step of 100, and a total below 0 gives nothing.
    EXPECT_EQ(LevelUpMenuBuyPresenter::RewardAmount(499), 50);
    EXPECT_EQ(LevelUpMenuBuyPresenter::RewardAmount(500), 100);
    EXPECT_EQ(LevelUpMenuBuyPresenter::RewardAmount(-1), 0);
    OpenMenu();
    Tap(Row(GrowthKind::Hp)->Button());
    EXPECT_TRUE(Masked(buy->BuyButton()));

    // Called directly, so no ad has to run. 40 + 50 = 90 passes the price of 80, and the open
    // popup must notice that by itself.
    presenter->GrantAdReward();
    EXPECT_EQ(moneyBox->GetValue(), 90);
    EXPECT_EQ(moneyBox->Total.Value(), 50);
    EXPECT_FALSE(Masked(buy->BuyButton()));
    SaveService().LoadSaveData();
    EXPECT_EQ(SaveService().GetCommonSaveData()->OwnMoney(), 90);

    // Setting Value alone leaves the total at 50, so the reward is again 50, of which only 10
    // still fits.
    moneyBox->Value.SetValue(INT_MAX - 10);
    presenter->GrantAdReward();
    EXPECT_EQ(moneyBox->GetValue(), INT_MAX);
}

// A level bought, then the coin ad, then the game ends before the menu closes: the saved money paid for the level,
// so the saved level is the bought one.
TEST_F(LevelUpMenuTest, TheCoinAdSavesTheLevelsBoughtWithTheMoneyTheyLeft) {
    StartMenu(80);
    auto presenter = scope->Resolver()->Resolve<LevelUpMenuBuyPresenter>();
    OpenMenu();
    Tap(Row(GrowthKind::Hp)->Button());
    Tap(buy->BuyButton());
    ASSERT_EQ(growth->HpLevel(), 2);
    ASSERT_EQ(moneyBox->GetValue(), 0);
    // Buying closed the popup, so it's opened again: the reward is granted while the menu is still
    // open and hasn't saved by closing.
    Tap(Row(GrowthKind::Hp)->Button());
    presenter->GrantAdReward();

    // What the next start reads.
    SaveService().LoadSaveData();
    // 80 paid for level 2 and the ad added 50. Saving the money without the level would leave the
    // player at level 1 with the 80 gone.
    EXPECT_EQ(SaveService().GetCommonSaveData()->OwnMoney(), 50);
    EXPECT_EQ(SaveService().GetPlayerSaveData()->HpLevel(), 2);
    EXPECT_EQ(SaveService().GetPlayerSaveData()->DeckLevel(), 1);
}

TEST_F(LevelUpMenuTest, WithNoAdReadyTheCoinAdButtonDoesNothing) {
    StartMenu(40);
    OpenMenu();
    Tap(Row(GrowthKind::Hp)->Button());
    Tap(buy->CoinAdsButton());
    EXPECT_EQ(moneyBox->GetValue(), 40);
    EXPECT_TRUE(Shown(buy));
}

// The battle's maximum-HP handler subscribed to the request stream before the menu existed: it still sees the
// bought level's bonus HP.
TEST_F(LevelUpMenuTest, AnEarlierSubscriberOfTheRequestStreamSeesTheAppliedLevel) {
    std::vector<int> seenBonus;
    // Subscribed before StartMenu, so this handler runs ahead of the menu's own. It can read 20
    // only if the bonus is already written when it is called.
    Engine::DisposablePtr early = growth->LevelUpRequested().Subscribe([&](const GrowthLevelRequest& request) {
        if (request.Kind == GrowthKind::Hp) seenBonus.push_back(growth->BonusHp());
    });
    StartMenu(80);
    OpenMenu();
    Tap(Row(GrowthKind::Hp)->Button());
    Tap(buy->BuyButton());
    // A single entry also shows that one purchase publishes one Hp request.
    EXPECT_EQ(seenBonus, (std::vector<int>{20}));
    // The handler refers to a local vector while the growth model belongs to the fixture and
    // outlives it, so the subscription ends here.
    early->Dispose();
}

struct NoticeCase {
    const char* name;
    int money;
    Levels levels;
    bool notice;
};

// The fixture's next prices from level 1: Hp 80, Deck (the fixture's) and CarryOver 300.
TEST_F(LevelUpMenuTest, TheHudButtonShowsItsNoticeWhileANextLevelIsAffordable) {
    StartMenu(0);
    LevelUpMenuAssets::AttachHudButton(*Canvas());
    Step(2);
    auto* button = dynamic_cast<LevelUpMenuButtonView*>(Canvas()->LevelUpMenuButtonView());
    ASSERT_NE(button, nullptr);
    // CarryOver's 300 can't be the smallest price while 80 is among them, so it needs no place in
    // the comparison.
    const int cheapest = std::min(80, Masters().BattleDeckMaster()->GetRow(2, true)->Price);
    const NoticeCase cases[] = {
        {"one short of the cheapest", cheapest - 1, {}, false},
        {"exactly the cheapest", cheapest, {}, true},
        {"every ladder at its top", INT_MAX, {3, Masters().BattleDeckMaster()->Count(), 2}, false},
    };
    // No frame is stepped between setting the values and looking at the button, so it must react
    // to the change itself.
    for (const NoticeCase& c : cases) {
        Fill(c.levels);
        moneyBox->Value.SetValue(c.money);
        EXPECT_EQ(button->IsNoticeVisible(), c.notice) << c.name;
    }
    // Buying updates it at once: level up, money down.
    Fill({});
    moneyBox->Value.SetValue(80);
    EXPECT_TRUE(button->IsNoticeVisible());
    OpenMenu();
    Tap(Row(GrowthKind::Hp)->Button());
    Tap(buy->BuyButton());
    EXPECT_EQ(moneyBox->GetValue(), 0);
    EXPECT_FALSE(button->IsNoticeVisible());
}

// With no money, a price of 0 would pass a plain "money covers price" test, so the notice needs a
// price above 0 as well.
TEST_F(LevelUpMenuTest, ANextLevelPricedZeroNeverShowsANotice) {
    StartMenu(0, {}, {{"PlayerHpMaster", R"({"Rows":[{"ID":1,"Level":1,"Hp":0,"Price":0},
                                                    {"ID":2,"Level":2,"Hp":20,"Price":0}]})"}});
    LevelUpMenuAssets::AttachHudButton(*Canvas());
    Step(2);
    auto* button = dynamic_cast<LevelUpMenuButtonView*>(Canvas()->LevelUpMenuButtonView());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsNoticeVisible());
    OpenMenu();
    EXPECT_FALSE(Row(GrowthKind::Hp)->IsNoticeIconVisible());
}

// The menu from the HUD and its buy popup on the battle screen, on the shipped data, checked against the kept
// pictures (VESSIN_UPDATE_GOLDEN=1 writes them anew; VESSIN_SHOT_DIR keeps the drawn frames).
TEST_F(LevelUpMenuTest, TheMenuAndItsBuyPopupLookAsKept) {
    // Set before the scene is built, so the canvas is laid out at this size from the start.
    Engine::Screen::SetResolution(540, 960);
    StartMenu(250, {.hp = 3, .deck = 2, .carryOver = 5}, {}, Testing::BattleData::Shipped);
    ASSERT_FALSE(HasFatalFailure());
    KeepFrames();
    OpenMenu();
    Step(30);
    // Holds the pictures when no folder is given; it has to live until the last check has read
    // them.
    const Testing::TempFolder folder;
    const char* keep = std::getenv("VESSIN_SHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : folder.Path();
    // ASSERT leaves only this lambda, and the fatal failure test keeps an unfilled difference from
    // being judged. The limit is one pixel in 200: a 540 by 960 picture has 518400 pixels, so
    // fewer than 2592 may differ.
    const auto check = [&](const char* name) {
        const std::string shot = (dir / name).string();
        ASSERT_TRUE(RenderScreenshot(shot));
        Testing::ImageDifference difference;
        Testing::CompareWithGolden(shot, Testing::GoldenPath(std::string("game/battle_menus/golden/") + name), 48,
                                   difference);
        if (HasFatalFailure()) return;
        EXPECT_LT(difference.differing, difference.width * difference.height / 200) << name;
    };
    check("LevelUpMenu.png");
    Tap(Row(GrowthKind::Deck)->Button());
    Step(30);
    check("LevelUpMenuBuy.png");
    EXPECT_EQ(Errors(), "");
}

}  // namespace
