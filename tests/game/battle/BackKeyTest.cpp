// The phone's back key on the battle screen: it presses the closing button (Close, "No thanks", Cancel) of the
// window on top, with that button's sound, and leaves the bare battle alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/HostEvents.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/LevelUpMenuBuyView.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/services/SoundManager.h"
#include "support/BattleBench.h"

namespace {

// Declared ahead because the two types need each other: the functions in BackCase take the
// fixture, and the fixture has BackCase as its parameter.
class BackKeyTest;

// One window for the parameterized test. The functions take the fixture as an argument because the
// table exists before any test object does.
struct BackCase {
    const char* name;
    std::function<void(BackKeyTest&)> open;
    // Whether the window the key should close is open, and whether the one under it still is (true without one).
    std::function<bool(BackKeyTest&)> isOpen;
    // For the speed-up and revive offers this slot checks the answer instead: the key must have
    // left NoThanks as the result, not merely hidden the window.
    std::function<bool(BackKeyTest&)> underIsOpen;
    // The sound that must be playing after the press; it tells whether the window's own button was
    // used.
    const char* sound;
};

// Brings a shipped battle to its fighting phase and drives it with back presses. The helpers are
// public because the lambdas in the table are not members of the class and could not reach
// protected ones.
class BackKeyTest : public Testing::BattleBench, public ::testing::WithParamInterface<BackCase> {
public:
    // Ends either in the Battling phase or with a fatal failure, which the caller has to check.
    // The sounds are loaded before any window opens, so that a press has something to play.
    void StartBattle() {
        Start({.wave = 2,
               .gameOverCount = 1,
               .data = Testing::BattleData::Shipped,
               .saveData = {{"_commonSaveData", {{"_ownMoney", 5000}, {"_totalMoney", 5000}}}},
               .battleScene = true});
        ASSERT_FALSE(HasFatalFailure());
        LoadSounds();
        WaitForBattlePrepare();
        ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 300)) << Errors();
    }
    // The press is queued as a host event, not handed to a window, so the game itself picks the
    // one to close. The two frames give it time to do so.
    void Back() {
        Engine::HostEvents::Get().QueueBackPress();
        Step(2);
    }
    // A name appears once for each player sounding it, so the list may hold duplicates.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& p : ApplicationManager::Instance()->SoundManager()->Players())
            if (p->IsPlaying()) names.push_back(p->GetSoundName());
        return names;
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return Resolve<T>();
    }
    using BattleBench::First;
    void Frames(int n) { Step(n); }
};

// Stands in for the lower window where a case has none, so that its check passes.
bool Always(BackKeyTest&) {
    return true;
}

// The two stacked cases open the lower window first and let it run for 30 frames before the upper
// one goes on top; that order decides which one the key should close.
const BackCase kWindows[] = {
    {"Settings", [](BackKeyTest& t) { t.Get<ConfigModel>()->Show(); },
     [](BackKeyTest& t) { return t.Get<ConfigModel>()->IsShown(); }, Always, "SE_ButtonPush"},
    {"SpeedUpOffer", [](BackKeyTest& t) { t.Get<BattleSpeedPopupModel>()->Show(); },
     [](BackKeyTest& t) {
         return t.Get<BattleSpeedPopupModel>()->Visibility.Value() == BattleSpeedPopupVisibility::Show;
     },
     [](BackKeyTest& t) { return t.Get<BattleSpeedPopupModel>()->Result == BattleSpeedPopupResult::NoThanks; },
     "SE_ButtonCancel"},
    {"AutoRevive", [](BackKeyTest& t) { t.Get<AutoRevivePopupModel>()->Show(); },
     [](BackKeyTest& t) {
         return t.Get<AutoRevivePopupModel>()->Visibility.Value() == AutoRevivePopupVisibility::Show;
     },
     [](BackKeyTest& t) { return t.Get<AutoRevivePopupModel>()->Result == AutoReviveResult::NoThanks; },
     "SE_ButtonCancel"},
    {"LevelUpMenu", [](BackKeyTest& t) { t.Get<LevelUpMenuModel>()->ShowMenu(); },
     [](BackKeyTest& t) { return t.Get<LevelUpMenuModel>()->IsShown(); }, Always, "SE_ButtonCancel"},
    {"BuyPopupOverTheMenu",
     [](BackKeyTest& t) {
         t.Get<LevelUpMenuModel>()->ShowMenu();
         t.Frames(30);
         // The rows are there only once the menu has been shown and stepped. The ASSERT leaves
         // just the lambda, which is why the test checks HasFatalFailure after open.
         LevelUpMenuItemView* row = t.First<LevelUpMenuItemView>();
         ASSERT_NE(row, nullptr);
         row->Button()->GetButton()->Press();
     },
     [](BackKeyTest& t) { return t.First<LevelUpMenuBuyView>() != nullptr; },
     [](BackKeyTest& t) { return t.Get<LevelUpMenuModel>()->IsShown(); }, "SE_ButtonCancel"},
    {"DeckList", [](BackKeyTest& t) { t.Get<ReadCardListModel>()->Show(); },
     [](BackKeyTest& t) { return t.Get<ReadCardListModel>()->Visibility.Value() == ReadCardListVisibility::Show; },
     Always, "SE_ButtonPush"},
    {"CardBook", [](BackKeyTest& t) { t.Get<CardBookModel>()->Show(); },
     [](BackKeyTest& t) { return t.Get<CardBookModel>()->IsShown(); }, Always, "SE_ButtonPush"},
    {"CardDetailOverTheBook",
     [](BackKeyTest& t) {
         t.Get<CardBookModel>()->Show();
         t.Frames(30);
         // The card is chosen before Show, so the detail window opens on card 5.
         t.Get<CardDetailModel>()->SetCardId(5);
         t.Get<CardDetailModel>()->Show();
     },
     [](BackKeyTest& t) { return t.Get<CardDetailModel>()->Visibility.Value() == CardDetailVisibility::Show; },
     [](BackKeyTest& t) { return t.Get<CardBookModel>()->IsShown(); }, "SE_ButtonPush"},
    {"BossChallengeMenu", [](BackKeyTest& t) { t.Get<BossChallengeMenuModel>()->Show(); },
     [](BackKeyTest& t) { return t.Get<BossChallengeMenuModel>()->IsShown(); }, Always, "SE_ButtonCancel"},
};

TEST_P(BackKeyTest, ClosesTheWindowOnTopWithItsButtonsSound) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    const BackCase& c = GetParam();
    c.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    Step(30);
    // A window that never opened would pass the closed check below, so it has to be seen open
    // first.
    ASSERT_TRUE(c.isOpen(*this)) << Errors();
    // Opening a window can start a button sound of its own. Silencing everything here means that a
    // sound found afterwards began with the back press or later.
    SoundUtil::StopAll(0.0f);
    Step(1);
    Back();
    EXPECT_FALSE(c.isOpen(*this));
    EXPECT_TRUE(c.underIsOpen(*this)) << "one press closes one window";
    const std::vector<std::string> playing = Playing();
    // Other sounds may be playing as well, so the expected one is searched for and the list is not
    // compared as a whole.
    EXPECT_NE(std::find(playing.begin(), playing.end(), c.sound), playing.end()) << c.sound;
}

// The names become part of the gtest names, so they must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Windows, BackKeyTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// A fixture for tests without a window: GetParam has a value only inside a TEST_P, so a test on
// this class must not call it.
class BareBattleBackKeyTest : public BackKeyTest {};

TEST_F(BareBattleBackKeyTest, OnTheBareBattleTheKeyDoesNothing) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    SoundUtil::StopAll(0.0f);
    Step(1);
    // Clears the totals so that the combat time checked below was gained during the two presses
    // alone.
    ResetClockTotals();
    Back();
    // Pressed twice, since a second press could act on whatever the first had changed.
    Back();
    EXPECT_EQ(Phase(), BattlePhase::Battling);
    EXPECT_FALSE(GameClocks::CombatClock().IsPaused());
    EXPECT_GT(Clocks().combat, 0.0) << "the battle runs on";
    EXPECT_FALSE(Resolve<ConfigModel>()->IsShown());
    EXPECT_FALSE(Resolve<LevelUpMenuModel>()->IsShown());
    EXPECT_FALSE(Resolve<CardBookModel>()->IsShown());
    EXPECT_EQ(Resolve<ReadCardListModel>()->Visibility.Value(), ReadCardListVisibility::Hide);
    const std::vector<std::string> playing = Playing();
    // Battle sounds may go on, so only names that begin with the button prefix are counted; rfind
    // from position 0 matches nowhere but at the start.
    EXPECT_EQ(std::count_if(playing.begin(), playing.end(),
                            [](const std::string& s) { return s.rfind("SE_Button", 0) == 0; }),
              0)
        << "no button was pressed";
}

}  // namespace
