// Every screen of the battle scene as a phone shows it, on the 1080 x 1920 canvas: each control a finger can
// reach has a touch area of at least 132 x 132 units that overlaps no neighbour's, no text is drawn under 36
// units, and every text stands out from what is drawn under it (4.5:1, 3:1 from 48 units up).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeTutorialView.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/ToggleModel.h"
#include "support/BattleBench.h"
#include "support/ScreenAudit.h"

namespace {

using Testing::AuditedControl;
using Testing::AuditedText;
using Testing::ScreenAudit;

constexpr float kMinTouch = 132.0f;
constexpr float kMinText = 36.0f;
// Rounding of layout and scale-in.
constexpr float kSlack = 0.5f;

class ThumbScreensTest;

struct ScreenCase {
    const char* name;
    std::function<void(ThumbScreensTest&)> open;
};

class ThumbScreensTest : public Testing::BattleBench, public ::testing::WithParamInterface<ScreenCase> {
public:
    // A run in its third wave after a game over, with coins to spend: every HUD button, the pickup's ad offer.
    // The card lists show their detail buttons.
    void OpenScreen() {
        const char* shipped = std::getenv("VESSIN_ASSETS");
        Engine::Localization::Current().SetAssetsRoot(shipped ? std::filesystem::path(shipped)
                                                              : std::filesystem::path(__FILE__).parent_path() /
                                                                    "../../../assets");
        Start({.wave = 3,
               .gameOverCount = 1,
               .data = Testing::BattleData::Shipped,
               .saveData = {{"_battleSaveData", {{"_ownCardIds", {1, 1, 5, 9, 13, 17}}}},
                            {"_commonSaveData", {{"_ownMoney", 5000}, {"_totalMoney", 5000}}}},
               .battleScene = true});
        ASSERT_FALSE(HasFatalFailure());
        WaitForBattlePrepare();
        ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 300)) << Errors();
        Resolve<ToggleModel>()->SetOn(true);
        GetParam().open(*this);
        // Long enough for any popup's opening and its cards.
        Step(60);
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return Resolve<T>();
    }
    template <class T>
    std::vector<T*> All() const {
        return Live<T>();
    }
    using BattleBench::First;
    void Frames(int n) { Step(n); }
    static void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
};

template <class M>
std::function<void(ThumbScreensTest&)> Show() {
    return [](ThumbScreensTest& t) { t.Get<M>()->Show(); };
}

const ScreenCase kScreens[] = {
    // The lane's cards on their way along the belt.
    {"BattleHud", [](ThumbScreensTest& t) { t.Frames(180); }},
    {"PickupOfThree",
     [](ThumbScreensTest& t) {
         t.Get<CardPickupModel>()->ShowCandidates({1, 5, 9}, false, false);
     }},
    {"PickupOfFour",
     [](ThumbScreensTest& t) {
         t.Get<CardPickupModel>()->ShowCandidates({1, 5, 9, 13}, false, false);
         t.Frames(60);
         // OK is pressable once a card is picked.
         if (SelectCardView* card = t.First<SelectCardView>()) ThumbScreensTest::Press(card->GetButton());
     }},
    {"LevelUpMenu", [](ThumbScreensTest& t) { t.Get<LevelUpMenuModel>()->ShowMenu(); }},
    {"LevelUpBuyPopup",
     [](ThumbScreensTest& t) {
         t.Get<LevelUpMenuModel>()->ShowMenu();
         t.Frames(30);
         LevelUpMenuItemView* row = t.First<LevelUpMenuItemView>();
         ASSERT_NE(row, nullptr);
         ThumbScreensTest::Press(row->Button()->GetButton());
     }},
    {"DeckList", Show<ReadCardListModel>()},
    {"MergeList",
     [](ThumbScreensTest& t) {
         t.Get<MergeCardListModel>()->Show({1, 1, 5, 5, 9, 13});
         t.Frames(60);
         if (MergeTutorialView* tutorial = t.First<MergeTutorialView>())
             ThumbScreensTest::Press(tutorial->OkButton()->GetButton());
     }},
    {"MergeTutorial",
     [](ThumbScreensTest& t) {
         t.Get<MergeCardListModel>()->Show({1, 1, 5, 5, 9, 13});
     }},
    // Two to keep of six, both picked: the other cards show their prices, and the ad offers one more.
    {"CarryOver",
     [](ThumbScreensTest& t) {
         t.Get<CarryOverModel>()->SetMaxKeepCount(2);
         t.Get<CarryOverModel>()->StartSelection({1, 1, 5, 9, 13, 17});
         t.Frames(60);
         const std::vector<SelectCardView*> cards = t.All<SelectCardView>();
         for (size_t i = 0; i < 2 && i < cards.size(); ++i) ThumbScreensTest::Press(cards[i]->GetButton());
     }},
    {"CardBook", Show<CardBookModel>()},
    {"CardDetail",
     [](ThumbScreensTest& t) {
         t.Get<CardDetailModel>()->SetCardId(5);
         t.Get<CardDetailModel>()->Show();
     }},
    {"Settings", [](ThumbScreensTest& t) { t.Get<ConfigModel>()->Show(); }},
    {"GameOver", [](ThumbScreensTest& t) { t.Get<GameOverModel>()->Show(false); }},
    {"AutoRevive", Show<AutoRevivePopupModel>()},
    {"SpeedUp", Show<BattleSpeedPopupModel>()},
    {"BossChallengeMenu", Show<BossChallengeMenuModel>()},
};

std::string Describe(const Engine::Rect& r) {
    return fmt::format("{:.0f} x {:.0f} at ({:.0f}, {:.0f})", r.width, r.height, r.x, r.y);
}

TEST_P(ThumbScreensTest, EveryControlTakesAThumbAndEveryTextIsLargeEnough) {
    OpenScreen();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<AuditedControl> controls = ScreenAudit::Controls();
    if (std::string(GetParam().name) != "GameOver") {
        EXPECT_FALSE(controls.empty()) << "the screen did not open";
    }
    for (const AuditedControl& c : controls) {
        EXPECT_GE(c.area.width, kMinTouch - kSlack) << c.path << ": " << Describe(c.area);
        EXPECT_GE(c.area.height, kMinTouch - kSlack) << c.path << ": " << Describe(c.area);
    }
    // A control inside another (a card's detail button) takes its part of the card; neighbours never share.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const AuditedControl& a = controls[i];
            const AuditedControl& b = controls[j];
            if (ScreenAudit::IsAncestor(a.object, b.object) || ScreenAudit::IsAncestor(b.object, a.object)) continue;
            const Engine::Rect inner(a.area.x + 1, a.area.y + 1, a.area.width - 2, a.area.height - 2);
            EXPECT_FALSE(inner.Overlaps(b.area))
                << a.path << " " << Describe(a.area) << " overlaps " << b.path << " " << Describe(b.area);
        }
    const std::vector<AuditedText> texts = ScreenAudit::Texts();
    EXPECT_FALSE(texts.empty());
    for (const AuditedText& t : texts) EXPECT_GE(t.size, kMinText - kSlack) << "'" << t.text << "'";
}

TEST_P(ThumbScreensTest, EveryTextStandsOutFromWhatLiesUnderIt) {
    OpenScreen();
    ASSERT_FALSE(HasFatalFailure());
    for (const AuditedText& t : ScreenAudit::Texts()) {
        const auto hex = [](Engine::Color c) {
            return fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(c.r * 255.0f + 0.5f),
                               static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f));
        };
        EXPECT_GE(t.contrast, ScreenAudit::RequiredContrast(t.size))
            << "'" << t.text << "' (" << t.size << " units) " << hex(t.color) << " on " << hex(t.background);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ThumbScreensTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
