#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveData.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BannerAnimation.h"
#include "game/boss_challenge/BossChallengeAssets.h"
#include "game/boss_challenge/BossChallengeButtonView.h"
#include "game/boss_challenge/BossChallengeMenuLifetimeScope.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossChallengeMenuPresenter.h"
#include "game/boss_challenge/BossChallengeMenuView.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossDefeatedView.h"
#include "game/boss_challenge/BossHpGaugeView.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/boss_challenge/BossWarningView.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundPlayer.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"
#include "support/TempFolder.h"

namespace {

using Testing::BattleStart;

// The boss challenge's widgets in the battle scene: the scene's root scope holds their models, as the battle scene
// will, and each template brings its own scope.
class BossChallengeViewsTest : public Testing::BattleBench {
protected:
    // Text files, templates and the boss scene are registered before Start, because Start already
    // creates the widgets that need them. The key count is set once more afterwards. By default
    // levels 1 to 3 are cleared and two keys are held.
    void StartWidgets(int highestCleared = 3, int keys = 2, bool sounds = false) {
        Engine::Screen::SetResolution(540, 960);
        // The shipped text tables, so that the window reads as the player sees it.
        const char* shipped = std::getenv("VESSIN_ASSETS");
        // The assets come from VESSIN_ASSETS if it is set, otherwise from a path relative to this
        // source file, so the tests do not depend on the working directory.
        std::filesystem::copy((shipped ? std::filesystem::path(shipped)
                                       : std::filesystem::path(__FILE__).parent_path() / "../../../assets") /
                                  "text",
                              assets.Path() / "text", std::filesystem::copy_options::recursive);
        Engine::Localization::Current().SetAssetsRoot(assets.Path());
        BossChallengeAssets::Register(Catalog());
        // Registers the boss scene under its real name with a loader that only sets a flag. The
        // presenter's own load request runs in full, but no fight is built.
        Catalog().AddScene(BossChallengeMenuPresenter::kBossChallengeSceneName,
                           [this](Engine::Scene&) { bossSceneLoaded = true; });
        BattleStart start;
        start.mainCanvas = true;
        start.sounds = sounds;
        start.data = Testing::BattleData::Shipped;
        start.saveData = {{"_recordSaveData", {{"_highestBossChallengeId", highestCleared}}},
                          {"_commonSaveData", {{"_bossChallengeKey", keys}}}};
        // Singletons in the scene's scope, so the widget and the test that resolve one of these
        // models get the same object. That is how a test can call Show on a model and see the
        // widget react.
        start.registrations.push_back([](Engine::ContainerBuilder& builder) {
            builder.Register<BossWarningModel>(Engine::Lifetime::Singleton);
            builder.Register<BossDefeatedModel>(Engine::Lifetime::Singleton);
            builder.Register<BossHpGaugeModel>(Engine::Lifetime::Singleton);
            builder.Register<BossChallengeMenuModel>(Engine::Lifetime::Singleton);
            builder.Register<BattlePlayTimeCounter>(Engine::Lifetime::Singleton);
            builder.Register<PlayerGrowthModel>(Engine::Lifetime::Singleton);
        });
        // Each template is created and waited for in turn, so all four widgets exist when the
        // scene has been set up.
        start.objects.push_back([](Engine::Scene&) {
            for (const char* key : {BossChallengeAssets::BossHpGaugeKey, BossChallengeAssets::BossWarningKey,
                                    BossChallengeAssets::BossDefeatedKey, BossChallengeAssets::BossChallengeMenuKey})
                Engine::AssetSystem::Current().InstantiateAsync(key).WaitForCompletion();
        });
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        if (sounds) LoadSounds();
        // The key model belongs to the application's root scope, not to the battle scene, so the
        // chosen level and the keys are still there when the boss scene replaces this one.
        keyModel = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<BossChallengeKeyModel>();
        // The regenerator has filled the keys from the save (and the first tick may have added some): set them.
        ASSERT_TRUE(StepUntil([&] { return keyModel->MaxKeyCount.Value() > 0; })) << Errors();
        keyModel->SetKeyCount(keys);
        menu = Live<BossChallengeMenuView>().front();
        menuModel = Resolve<BossChallengeMenuModel>();
        const auto scopes = Live<BossChallengeMenuLifetimeScope>();
        ASSERT_EQ(scopes.size(), 1u);
        // The presenter is registered in the menu's own scope and is resolved from there. The
        // check on the scope comes first, so that a failed build is reported with the logged
        // errors.
        ASSERT_TRUE(scopes.front()->IsBuilt()) << Errors();
        presenter = scopes.front()->Resolver()->Resolve<BossChallengeMenuPresenter>();
        ASSERT_NE(presenter, nullptr) << Errors();
    }

    int Highest() { return SaveService().GetRecordSaveData()->HighestBossChallengeId(); }
    int ChallengeCount() { return SaveService().GetRecordSaveData()->BossChallengeCount(); }
    bool Interactable(BossChallengeMenuButtonKind kind) {
        // A button counts as usable when the mask over it is off. The mask is what the player sees
        // and what takes the tap on a locked level.
        return !menu->ButtonOf(kind)->DisableMask()->GetGameObject()->ActiveSelf();
    }
    std::string TextOf(BossChallengeMenuTextKind kind) { return menu->TextOf(kind)->GetText(); }
    // The boss challenge scene, as far as the tests need it: it was loaded.
    bool SceneLoadRequested() const { return bossSceneLoaded; }
    bool bossSceneLoaded = false;
    // A sound playing twice at once is listed twice, which lets the banner test count how often it
    // was started.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& p : ApplicationManager::Instance()->SoundManager()->Players())
            if (p->IsPlaying()) names.push_back(p->GetSoundName());
        return names;
    }

    // These four are empty until StartWidgets has run. The menu is a plain pointer to a component
    // owned by the scene, so it may be used only while that scene exists.
    std::shared_ptr<BossChallengeKeyModel> keyModel;
    std::shared_ptr<BossChallengeMenuModel> menuModel;
    std::shared_ptr<BossChallengeMenuPresenter> presenter;
    BossChallengeMenuView* menu = nullptr;
};

TEST_F(BossChallengeViewsTest, TheMenuOpensOnTheHighestClearedLevelAndLocksTheOnesAboveTheNext) {
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    menuModel->Show();
    Step(3);
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
    // Opening the menu selects the highest cleared level, 3, and not the next one to clear.
    EXPECT_EQ(menuModel->SelectedChallengeId.Value(), 3);
    EXPECT_EQ(TextOf(BossChallengeMenuTextKind::Level), "Level 3");
    EXPECT_EQ(TextOf(BossChallengeMenuTextKind::OwnKey), fmt::format("{}/{}", 2, keyModel->MaxKeyCount.Value()));
    // With a key in hand only the normal play button is there. The ad button takes its place when
    // the keys run out.
    EXPECT_EQ(menu->ButtonOf(BossChallengeMenuButtonKind::Play)->GetGameObject()->ActiveSelf(), true);
    EXPECT_EQ(menu->ButtonOf(BossChallengeMenuButtonKind::AdPlay)->GetGameObject()->ActiveSelf(), false);

    struct Case {
        int id;
        bool open;
    };
    // Three levels are cleared, so the limit is level 4: the first step right, to 4, stays open,
    // and the second, to 5, is locked. Both play buttons follow the same rule, although only one
    // of them is visible.
    for (const Case c : {Case{4, true}, Case{5, false}}) {
        presenter->OnButton(BossChallengeMenuButtonKind::RightArrow);
        Step(3);
        EXPECT_EQ(menuModel->SelectedChallengeId.Value(), c.id);
        EXPECT_EQ(Interactable(BossChallengeMenuButtonKind::Play), c.open) << c.id;
        EXPECT_EQ(Interactable(BossChallengeMenuButtonKind::AdPlay), c.open) << c.id;
        EXPECT_EQ(menu->NotFoundMask()->ActiveSelf(), !c.open) << c.id;
    }
    // The last level: the right arrow goes no further.
    presenter->OnButton(BossChallengeMenuButtonKind::RightArrow);
    // The level table ends at 5, so a third press leaves the selection where it is.
    EXPECT_EQ(menuModel->SelectedChallengeId.Value(), 5);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossChallengeViewsTest, APlayPressOnALockedLevelChangesNothing) {
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    menuModel->Show();
    // Set on the model directly, without the arrows. Level 5 lies above the open limit of 3 + 1.
    menuModel->SelectedChallengeId.SetValue(5);
    Step(3);
    const int count = ChallengeCount();
    // Through the presenter, past the mask, for both play buttons.
    presenter->OnButton(BossChallengeMenuButtonKind::Play);
    presenter->OnButton(BossChallengeMenuButtonKind::AdPlay);
    // And a tap on the screen: the mask takes it.
    Engine::Button* play = menu->ButtonOf(BossChallengeMenuButtonKind::Play)->GetButton();
    int clicks = 0;
    play->OnClick().AddListener([&] { ++clicks; });
    const auto corners = play->GetRectTransform()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the button.
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // Down and up at the same spot make a full tap, which would click the button if nothing lay
    // over it.
    Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, centre.XY());
    Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, centre.XY());
    Step(3);
    EXPECT_EQ(clicks, 0);
    // All that a play press changes is still as before: both keys, the challenge count, and a
    // selected level of 0, meaning none was handed to the boss scene.
    EXPECT_EQ(keyModel->KeyCount.Value(), 2);
    EXPECT_EQ(ChallengeCount(), count);
    EXPECT_EQ(keyModel->SelectedChallengeId, 0);
    EXPECT_FALSE(SceneLoadRequested());
}

// A saved highest level at the end of the int range (the record keeps what it read) opens every level.
TEST_F(BossChallengeViewsTest, AHighestLevelAtTheIntEndOpensEveryLevel) {
    StartWidgets(std::numeric_limits<int>::max(), 2);
    ASSERT_FALSE(HasFatalFailure());
    menuModel->Show();
    Step(3);
    // No level has the saved number, so the selection is held to the last one in the table.
    EXPECT_EQ(menuModel->SelectedChallengeId.Value(), 5) << "the last level";
    // Adding 1 to the largest int to find the next level would overflow, so the test for an open
    // level has to do without that sum here.
    EXPECT_TRUE(Interactable(BossChallengeMenuButtonKind::Play));
    EXPECT_FALSE(menu->NotFoundMask()->ActiveSelf());
    presenter->OnButton(BossChallengeMenuButtonKind::Play);
    EXPECT_EQ(keyModel->SelectedChallengeId, 5);
    EXPECT_TRUE(StepUntil([&] { return SceneLoadRequested(); }, 600)) << Errors();
}

TEST_F(BossChallengeViewsTest, PlaySpendsAKeyCountsSavesAndLoadsTheBossScene) {
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    menuModel->Show();
    presenter->OnButton(BossChallengeMenuButtonKind::RightArrow);  // level 4: the one after the highest cleared
    Step(3);
    const int count = ChallengeCount();
    // A tap on the button reaches the presenter.
    menu->ButtonOf(BossChallengeMenuButtonKind::Play)->GetButton()->OnClick().Invoke();
    // No frame is stepped since the click, so spending the key, counting the challenge, noting the
    // level and saving all have to happen within the click. Only the scene load is given time.
    EXPECT_EQ(keyModel->KeyCount.Value(), 1);
    EXPECT_EQ(ChallengeCount(), count + 1);
    EXPECT_EQ(keyModel->SelectedChallengeId, 4);
    // Saved: the stored document holds the spent key and the count.
    Engine::Json stored;
    ASSERT_TRUE(
        Engine::ParseJson(BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey).value_or(""), stored));
    // Read from the stored text and not from memory, since a change that was made but not saved
    // would be lost if the game were closed during the boss fight.
    EXPECT_EQ(stored["_commonSaveData"]["_bossChallengeKey"], 1);
    EXPECT_EQ(stored["_recordSaveData"]["_bossChallengeCount"], count + 1);
    EXPECT_TRUE(StepUntil([&] { return SceneLoadRequested(); }, 600)) << Errors();
}

TEST_F(BossChallengeViewsTest, WithoutKeysOnlyTheAdButtonShowsAndItsRewardStartsWithTheCountAtZero) {
    // Nothing cleared and no keys, the state in which a new player could be.
    StartWidgets(0, 0);
    ASSERT_FALSE(HasFatalFailure());
    menuModel->Show();
    Step(3);
    // The highest cleared level is 0, which is no level, so the selection starts at 1.
    EXPECT_EQ(menuModel->SelectedChallengeId.Value(), 1);
    EXPECT_FALSE(menu->ButtonOf(BossChallengeMenuButtonKind::Play)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu->ButtonOf(BossChallengeMenuButtonKind::AdPlay)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Interactable(BossChallengeMenuButtonKind::AdPlay));  // level 1 is open with nothing cleared
    AdsManager* ads = ApplicationManager::AdsManager();
    ASSERT_NE(ads, nullptr);
    // The ad takes some frames to load, and a press before that could not show it.
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }, 600)) << Errors();
    const int count = ChallengeCount();
    presenter->OnButton(BossChallengeMenuButtonKind::AdPlay);
    EXPECT_EQ(ads->CurrentPlacement(), RewardedAdPlacement::BossChallengeKey);
    // The challenge starts only when the ad has given its reward, which comes frames after the
    // press. The count is what tells that it has.
    ASSERT_TRUE(StepUntil([&] { return ChallengeCount() == count + 1; }, 600)) << Errors();
    // The ad pays for the challenge, so the count stays at 0: no key is left over, and none is
    // taken that would make it -1.
    EXPECT_EQ(keyModel->KeyCount.Value(), 0);
    EXPECT_EQ(keyModel->SelectedChallengeId, 1);
}

TEST_F(BossChallengeViewsTest, TheRecoveryTextCountsDownAndShowsMaxWhileTheKeysAreFull) {
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    // 3725 s = 1 * 3600 + 2 * 60 + 5, shown with two digits for each part as 01:02:05.
    menu->SetRemainingSeconds(3725);
    EXPECT_EQ(TextOf(BossChallengeMenuTextKind::RecoveryTime), "Next key 01:02:05");
    // A negative time means that no key is on its way, as when the keys are full, and the text for
    // the maximum replaces the countdown.
    menu->SetRemainingSeconds(-1);
    EXPECT_EQ(TextOf(BossChallengeMenuTextKind::RecoveryTime), UiTextTable::GetText(UiTextKey::Max));
}

TEST_F(BossChallengeViewsTest, ALevelWhoseEnemiesParseToNothingShowsAMessage) {
    Engine::Screen::SetResolution(540, 960);
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    // The tables are handed out as const, so the cast is needed to spoil one row after loading.
    // Row 1 is level 2, as the rows count from 0.
    auto& challenges = const_cast<BossChallengeMaster&>(*Masters().BossChallengeMaster());
    challenges.Rows[1].Enemies = "x:y";
    // Selecting the level is what makes the menu read its enemies, so the row has to be changed
    // before this.
    menuModel->SelectedChallengeId.SetValue(2);
    Step(2);
    EXPECT_NE(Errors().find("level 2 names no enemy"), std::string::npos) << Errors();
    EXPECT_NE(FindObject("ErrorScreen"), nullptr);
    // The error is shown but the selection stays on level 2 and does not jump to another level.
    EXPECT_EQ(menuModel->SelectedChallengeId.Value(), 2);
}

TEST_F(BossChallengeViewsTest, TheBannersPlayTheirSoundAndEndOnceWithTheirAnimation) {
    StartWidgets(3, 2, true);
    ASSERT_FALSE(HasFatalFailure());
    // Gives the two banners, whose models and visibility types differ, one shape so that the loop
    // can put both through the same steps.
    struct Banner {
        const char* name;
        BannerView* view;
        const char* sound;
        std::function<void()> show;
        std::function<bool()> shown;
    };
    auto warning = Resolve<BossWarningModel>();
    auto defeated = Resolve<BossDefeatedModel>();
    const Banner banners[] = {
        {"BossWarning", Live<BossWarningView>().front(), "SE_BossWarning", [&] { warning->Show(); },
         [&] { return warning->Visibility.Value() == BossWarningVisibility::Show; }},
        {"BossDefeated", Live<BossDefeatedView>().front(), "SE_BossWin", [&] { defeated->Show(); },
         [&] { return defeated->Visibility.Value() == BossDefeatedVisibility::Show; }},
    };
    for (const Banner& b : banners) {
        SCOPED_TRACE(b.name);
        Engine::GameObject* object = b.view->GetGameObject();
        EXPECT_FALSE(object->ActiveSelf());
        // The second pass shows that a banner can be used again after it has ended, with its sound
        // and its animation from the start.
        for (int showing = 0; showing < 2; ++showing) {
            int ends = 0;
            // Skip(1) leaves out the value delivered on subscribing, which is Hide here and would
            // be counted as an end before the banner had been shown.
            const Engine::DisposablePtr counting =
                b.name == std::string("BossWarning")
                    ? warning->Visibility.Skip(1).Subscribe(
                          [&](BossWarningVisibility v) { ends += v == BossWarningVisibility::Hide; })
                    : defeated->Visibility.Skip(1).Subscribe(
                          [&](BossDefeatedVisibility v) { ends += v == BossDefeatedVisibility::Hide; });
            b.show();
            Step();
            EXPECT_TRUE(object->ActiveSelf());
            const auto playing = Playing();
            EXPECT_EQ(std::count(playing.begin(), playing.end(), b.sound), 1);
            // A second show while shown: no second sound, no restart.
            b.show();
            Step(10);
            const auto still = Playing();
            // At most one, not exactly one: the sound may already have run out after these frames,
            // but two would mean the second show had started it again.
            EXPECT_LE(std::count(still.begin(), still.end(), b.sound), 1);
            // Nothing hides the banner from outside. It has to hide itself when its animation
            // ends, within 240 frames or 4 s.
            ASSERT_TRUE(StepUntil([&] { return !b.shown(); }, 240));
            EXPECT_FALSE(object->ActiveSelf());
            // One more second, in which a second Hide from the same showing would be counted.
            Step(60);
            EXPECT_EQ(ends, 1);
            // The subscription writes to a counter that lives only for this pass, so it has to end
            // before the pass does.
            counting->Dispose();
        }
    }
}

TEST_F(BossChallengeViewsTest, TheBossGaugeShowsWithTheBossAndItsDamageBarTrailsFromZero) {
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    auto model = Resolve<BossHpGaugeModel>();
    BossHpGaugeView* view = Live<BossHpGaugeView>().front();
    HpGaugeView* gauge = view->Gauge();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // The hit is reported right after showing, with no frame between, so the current bar has to
    // jump at once while the trailing bar waits for the next frame.
    model->Show();
    model->UpdateHp(900, 0.9f, true);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0.9f);
    EXPECT_FLOAT_EQ(gauge->DamageRatio(), 0.0f);  // the damage bar starts at the left end
    Step();
    EXPECT_NEAR(gauge->DamageRatio(), 0.005f, 1e-6f);
    // 0.9 at 0.005 a frame takes 180 frames, so 200 are enough for the trailing bar to arrive and
    // rest there.
    Step(200);
    EXPECT_NEAR(gauge->DamageRatio(), 0.9f, 1e-5f);  // within the approximate equality, where it stops
    // A hit: the current bar jumps, the damage bar follows 0.005 a frame.
    model->UpdateHp(700, 0.7f, true);
    EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0.7f);
    Step(10);
    // Ten frames move it by 0.05, from 0.9 down to 0.85, so the trailing bar also runs downwards
    // at the same rate.
    EXPECT_NEAR(gauge->DamageRatio(), 0.85f, 1e-4f);
    // The 0.15 that is left takes 30 frames. The extra ten show that it stops at 0.7 and does not
    // run past it.
    Step(40);
    EXPECT_NEAR(gauge->DamageRatio(), 0.7f, 1e-5f);
    // The number shown is the HP value that was passed in, not the ratio.
    EXPECT_EQ(gauge->GetGameObject()->GetComponentInChildren<Engine::Text>(true)->GetText(), "700");
}

TEST_F(BossChallengeViewsTest, TheHudButtonsBadgeFollowsTheKeys) {
    StartWidgets(3, 0);
    ASSERT_FALSE(HasFatalFailure());
    // The canvas hands the button out under a more general type, and the cast gives null if the
    // scene holds some other view there.
    auto* button = dynamic_cast<BossChallengeButtonView*>(Canvas()->BossChallengeButtonView());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->NoticeObject()->ActiveSelf());
    keyModel->SetKeyCount(1);
    // No frame is stepped between the change and the check, so the badge follows the key count
    // directly.
    EXPECT_TRUE(button->NoticeObject()->ActiveSelf());
    keyModel->AddKeyCount(-1);
    EXPECT_FALSE(button->NoticeObject()->ActiveSelf());
    // A button without a badge ignores the notice.
    button->SetNoticeObject(nullptr);
    // The count changes from 0 to 2 with no badge to switch on. Getting through the call is the
    // whole check.
    keyModel->SetKeyCount(2);
}

// Pictures of the menu and the warning banner for a look: VESSIN_SHOTS=DIR writes them there.
TEST_F(BossChallengeViewsTest, TheMenuAndTheWarningBannerDrawWithoutErrors) {
    StartWidgets(3, 2);
    ASSERT_FALSE(HasFatalFailure());
    Arrive();
    ASSERT_FALSE(HasFatalFailure());
    const char* dir = std::getenv("VESSIN_SHOTS");
    const Testing::TempFolder folder;
    const std::filesystem::path out = dir ? std::filesystem::path(dir) : folder.Path();
    KeepFrames();
    menuModel->Show();
    Step(10);
    ASSERT_TRUE(RenderScreenshot((out / "BossChallengeMenu.png").string()));
    presenter->OnButton(BossChallengeMenuButtonKind::RightArrow);
    presenter->OnButton(BossChallengeMenuButtonKind::RightArrow);  // level 5, above the next to clear
    Step(10);
    ASSERT_TRUE(RenderScreenshot((out / "BossChallengeMenuLocked.png").string()));
    // The menu is closed first so that it is not in the picture of the banner and the gauge.
    presenter->OnButton(BossChallengeMenuButtonKind::Close);
    Resolve<BossWarningModel>()->Show();
    auto gauge = Resolve<BossHpGaugeModel>();
    gauge->Show();
    gauge->UpdateHp(1200, 0.8f, false);
    Step(30);
    ASSERT_TRUE(RenderScreenshot((out / "BossWarning.png").string()));
    // The pictures are for the eye only. What the test checks is that they can be written and that
    // drawing logs no error.
    EXPECT_EQ(Errors(), "");
}

}  // namespace
