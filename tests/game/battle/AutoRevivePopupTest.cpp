/*
 * Runs the revive offer on the battle bench and checks both what the player sees and what the
 * model answers. A test starts the popup, calls Show on the model and steps frames; the view
 * follows the model, and the buttons lead to its Result. That answer stays None until the offer is
 * declined or an ad has granted its reward, and either outcome hides the popup. The remaining
 * tests cover taps during the pop-in and the drawn picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Screen.h"
#include "engine/text/Localization.h"
#include "game/battle/AutoRevivePopupAssets.h"
#include "game/battle/AutoRevivePopupLifetimeScope.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/battle/BattleScreenPreview.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/services/AdsManager.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

// The revive offer from its template over the battle screen, its model in the scene's scope as the battle scene
// holds it.
class AutoRevivePopupTest : public Testing::BattleBench {
protected:
    // Leaves view and model ready for use. An ASSERT returns only from the function it stands in,
    // so each test has to check HasFatalFailure after this call before it touches either pointer.
    void StartPopup() {
        // Without the variable the assets root for the texts stays as it was.
        if (const char* shipped = std::getenv("VESSIN_ASSETS")) Engine::Localization::Current().SetAssetsRoot(shipped);
        Testing::BattleStart start;
        start.mainCanvas = true;
        start.data = Testing::BattleData::Shipped;
        // As singletons these are shared within the scope: the model resolved at the end of this
        // function is the one the popup listens to, so a Show from the test reaches the view.
        start.registrations.push_back([](Engine::ContainerBuilder& builder) {
            builder.Register<AutoRevivePopupModel>(Engine::Lifetime::Singleton);
            builder.Register<BattlePlayTimeCounter>(Engine::Lifetime::Singleton);
        });
        // The popup is hung under the main canvas, so that has to be found first. The ASSERT
        // leaves only this lambda; the check after Start stops the rest.
        start.objects.push_back([](Engine::Scene& scene) {
            MainCanvas* canvas = nullptr;
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                if (!canvas) canvas = root->GetComponentInChildren<MainCanvas>(true);
            ASSERT_NE(canvas, nullptr);
            Engine::AssetSystem& assets = Engine::AssetSystem::Current();
            // The key must be in the catalog before it can be instantiated.
            AutoRevivePopupAssets::Register(assets.Catalog());
            // Waiting here means the popup is in the scene before Start goes on, so the lookups
            // below find it.
            assets.InstantiateAsync(AutoRevivePopupAssets::AutoRevivePopupKey, canvas->GetTransform())
                .WaitForCompletion();
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        const auto scopes = Live<AutoRevivePopupLifetimeScope>();
        ASSERT_EQ(scopes.size(), 1u);
        // Checked before the view is used, since the view gets its model through this scope; the
        // logged errors tell why a build failed.
        ASSERT_TRUE(scopes.front()->IsBuilt()) << Errors();
        view = Live<AutoRevivePopupView>().front();
        model = Resolve<AutoRevivePopupModel>();
    }

    bool Shown() const { return view->GetGameObject()->ActiveSelf(); }
    // Needs a button with a text somewhere below it.
    static std::string Caption(ButtonView* button) {
        return button->GetGameObject()->GetComponentInChildren<Engine::Text>(true)->GetText();
    }

    AutoRevivePopupView* view = nullptr;
    std::shared_ptr<AutoRevivePopupModel> model;
};

TEST_F(AutoRevivePopupTest, HiddenUntilShownAndDecliningHidesItWithNoThanks) {
    StartPopup();
    ASSERT_FALSE(HasFatalFailure());
    // The model has not been shown yet, so this catches a template that is left active.
    EXPECT_FALSE(Shown()) << "hidden from the first frame";
    model->Show();
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(view->TextOf(AutoRevivePopupTextKind::Title)->GetText(),
              UiTextTable::GetText(UiTextKey::Revive) + AutoRevivePopupView::kTitleSuffix);
    EXPECT_EQ(view->TextOf(AutoRevivePopupTextKind::Explanation1)->GetText(),
              UiTextTable::GetText(UiTextKey::ReviveExplanation01));
    EXPECT_EQ(view->TextOf(AutoRevivePopupTextKind::Explanation2)->GetText(),
              UiTextTable::GetText(UiTextKey::ReviveExplanation02));
    EXPECT_EQ(Caption(view->AdButton()), UiTextTable::GetText(UiTextKey::Claim));
    EXPECT_EQ(Caption(view->CloseButton()), UiTextTable::GetText(UiTextKey::NoThanks));
    EXPECT_EQ(model->Result, AutoReviveResult::None);

    // Invoke runs the click handlers directly, with no pointer involved, so the wait for the
    // pop-in plays no part here.
    view->CloseButton()->onClick().Invoke();
    EXPECT_EQ(model->Result, AutoReviveResult::NoThanks);
    // No frame is stepped in between: the popup has to be gone as soon as the click has been
    // handled.
    EXPECT_FALSE(Shown());

    // A later offer starts unanswered.
    model->Show();
    // Show has to clear the earlier NoThanks, or whoever waits for an answer would take the old
    // one for the new.
    EXPECT_EQ(model->Result, AutoReviveResult::None);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Errors(), "");
}

TEST_F(AutoRevivePopupTest, TheAdRevivesOnlyOnceItsRewardIsGranted) {
    StartPopup();
    ASSERT_FALSE(HasFatalFailure());
    AdsManager* ads = ApplicationManager::AdsManager();
    ASSERT_NE(ads, nullptr);
    // The first tap below is meant to find no ad, so the test is worth nothing if one is already
    // loaded.
    ASSERT_FALSE(ads->IsRewardedAdReady());
    model->Show();
    Step();
    // No ad ready: the offer stays open, unanswered.
    view->AdButton()->onClick().Invoke();
    Step(3);
    EXPECT_EQ(model->Result, AutoReviveResult::None);
    EXPECT_TRUE(Shown());

    // A second tap, once an ad is ready, plays it; the answer waits for the reward.
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }, 600)) << Errors();
    view->AdButton()->onClick().Invoke();
    // The placement shows that the ad running is the one for this offer.
    EXPECT_EQ(ads->CurrentPlacement(), RewardedAdPlacement::AutoRevive);
    EXPECT_EQ(model->Result, AutoReviveResult::None);
    EXPECT_TRUE(Shown());
    // The reward comes some frames after the ad starts; 600 frames are 10 seconds of bench time.
    ASSERT_TRUE(StepUntil([&] { return model->Result != AutoReviveResult::None; }, 600)) << Errors();
    EXPECT_EQ(model->Result, AutoReviveResult::Revived);
    // Model and view are checked apart, because the view only mirrors the model's visibility.
    EXPECT_EQ(model->Visibility.Value(), AutoRevivePopupVisibility::Hide);
    EXPECT_FALSE(Shown());
}

// A tap that lands as the offer appears was meant for what was there before: it plays no ad. The buttons take
// presses once the pop-in has ended.
TEST_F(AutoRevivePopupTest, ATapWhileTheOfferPopsInPressesNothing) {
    StartPopup();
    ASSERT_FALSE(HasFatalFailure());
    Arrive();
    ASSERT_FALSE(HasFatalFailure());
    AdsManager* ads = ApplicationManager::AdsManager();
    ASSERT_NE(ads, nullptr);
    // An ad has to be ready before the early tap. Otherwise a tap that got through would play
    // nothing either, and the test would pass for the wrong reason.
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }, 600)) << Errors();
    model->Show();
    Step();  // its first frame on the screen
    // A tap on the button's place on the screen, unlike onClick().Invoke(), is ignored while the
    // button takes no presses.
    Tap(view->AdButton()->GetButton()->GetTransform());
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "no ad was played";
    EXPECT_NE(ads->CurrentPlacement(), RewardedAdPlacement::AutoRevive);
    Tap(view->CloseButton()->GetButton()->GetTransform());
    EXPECT_EQ(model->Result, AutoReviveResult::None);
    EXPECT_TRUE(Shown());

    // The pop-in's length in frames of 1/60 s; a length of 0.5 s would be 30 frames. The frame
    // stepped right after Show comes on top of it.
    Step(static_cast<int>(PopupScaleIn::kSeconds * 60.0f));
    Tap(view->AdButton()->GetButton()->GetTransform());
    EXPECT_EQ(ads->CurrentPlacement(), RewardedAdPlacement::AutoRevive) << "once open, the button plays the ad";
    EXPECT_EQ(Errors(), "");
}

// The offer over the battle screen, against its kept picture (VESSIN_UPDATE_GOLDEN=1 writes it anew;
// VESSIN_SHOT_DIR keeps the drawn frame).
TEST_F(AutoRevivePopupTest, TheOfferLooksAsKept) {
    // Set before the scene is built, so that the layout and the picture share one size.
    Engine::Screen::SetResolution(540, 960);
    StartPopup();
    ASSERT_FALSE(HasFatalFailure());
    Arrive();
    ASSERT_FALSE(HasFatalFailure());
    // The picture takes in what lies behind the offer, so the background and the battle screen are
    // filled before it is drawn.
    Resolve<BattleBgModel>()->ChangeBackground(1);
    ASSERT_NE(BattleScreenPreview::Populate(*Canvas()), nullptr);
    KeepFrames();
    model->Show();
    Step(30);
    // Lives to the end of the test, because the shot may lie in this folder while it is compared.
    const Testing::TempFolder folder;
    const char* keep = std::getenv("VESSIN_SHOT_DIR");
    const std::string shot = ((keep ? std::filesystem::path(keep) : folder.Path()) / "AutoRevivePopup.png").string();
    ASSERT_TRUE(RenderScreenshot(shot));
    Testing::ImageDifference difference;
    Testing::CompareWithGolden(shot, Testing::GoldenPath("game/battle/golden/AutoRevivePopup.png"), 48, difference);
    // A fatal failure inside the comparison does not end this test by itself, and the numbers in
    // difference would then mean nothing.
    if (HasFatalFailure()) return;
    // Up to half a percent may differ: at 540 by 960 that is 518400 / 200, so fewer than 2592
    // pixels.
    EXPECT_LT(difference.differing, difference.width * difference.height / 200);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
