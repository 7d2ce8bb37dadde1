/*
 * Runs the battle menus' views against their models in a battle scene built by the bench, and
 * checks what the widgets show, pause and store. StartMenus places the HUD widgets and popups on
 * the main canvas and registers the models as singletons, so a model resolved by a test is the one
 * the views listen to. A test then calls the model, invokes a button or moves a slider, and steps
 * frames where a glide, an opening or injected input needs them. Saved values are read back from
 * SaveService in memory or from StoredDocument as written to the prefs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"
#include "game/app/ConfigSaveData.h"
#include "game/app/SaveData.h"
#include "game/battle_menus/BattleMenusAssets.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleProgressView.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/GameOverView.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/GameClocks.h"
#include "game/cards/ConfigAssets.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/ConfigView.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"
#include "game/services/UiTextTable.h"
#include "support/BattleBench.h"

namespace {

// The battle screen with the battle menus' HUD widgets in its slots and their popups over it, wired as the battle
// scene's scope will wire them.
class BattleMenuViewsTest : public Testing::BattleBench {
protected:
    // An assertion that fails in here or in the callbacks only leaves that function, so callers
    // check HasFatalFailure before they touch a view or a model.
    void StartMenus(Engine::Json saveData = Engine::Json::object()) {
        Testing::BattleStart start;
        start.mainCanvas = true;
        start.saveData = std::move(saveData);
        // The two callbacks below share this slot: the first fills it with the placed view, the
        // second registers what it holds. The scene's objects must therefore be built before the
        // container is configured.
        auto speedView = std::make_shared<Engine::Ref<BattleSpeedView>>();
        start.objects.push_back([speedView](Engine::Scene& scene) {
            MainCanvas* canvas = nullptr;
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                if (!canvas) canvas = root->GetComponentInChildren<MainCanvas>(true);
            ASSERT_NE(canvas, nullptr);
            *speedView = BattleMenusAssets::PlaceInMainCanvas(*canvas);
            Engine::Transform* layer = canvas->GetTransform();
            BattleMenusAssets::BuildBattleSpeedPopup(layer);
            BattleMenusAssets::BuildGameOver(layer);
            ConfigAssets::BuildConfig(layer);
        });
        start.registrations.push_back([speedView](Engine::ContainerBuilder& builder) {
            builder.Register<BattleProgressModel>(Engine::Lifetime::Singleton);
            builder.Register<BattleSpeedModel>(Engine::Lifetime::Singleton);
            builder.Register<BattleSpeedPopupModel>(Engine::Lifetime::Singleton);
            builder.Register<GameOverModel>(Engine::Lifetime::Singleton);
            builder.Register<ConfigModel>(Engine::Lifetime::Singleton);
            builder.Register<BattlePlayTimeCounter>(Engine::Lifetime::Singleton);
            // Registered under its interface, so the presenter receives the view already standing
            // in the canvas.
            builder.RegisterComponent(speedView->Get()).As<IBattleSpeedView>();
            builder.Register<BattleSpeedPresenter>(Engine::Lifetime::Singleton);
            builder.RegisterEntryPoint<BattleSpeedPresenterHolder>();
        });
        Start(start);
    }

    // The scene scope creates the speed presenter when it is built (the main canvas receives it).
    class BattleSpeedPresenterHolder : public Engine::IInitializable {
    public:
        using Dependencies = Engine::Deps<BattleSpeedPresenter>;
        explicit BattleSpeedPresenterHolder(std::shared_ptr<BattleSpeedPresenter> p) : presenter(std::move(p)) {}
        // Nothing is left to do here: resolving this entry point's dependency has already
        // constructed the presenter.
        void Initialize() override {}
        std::shared_ptr<BattleSpeedPresenter> presenter;
    };

    // Gives the first live T, or null when there is none. MaskX and some tests dereference the
    // result directly, so they need a successful StartMenus first.
    template <class T>
    T* View() {
        const auto found = Live<T>();
        return found.empty() ? nullptr : found.front();
    }
    float MaskX() { return View<BattleProgressView>()->GaugeMaskTransform()->LocalPosition().x; }
    // Parses the prefs afresh on each call, so a document fetched before a save does not show it.
    // A missing key reads as an empty object.
    static Engine::Json StoredDocument() {
        Engine::Json doc;
        Engine::ParseJson(BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey).value_or("{}"), doc);
        return doc;
    }
    static float MixerDecibels(SoundKind kind) {
        ::SoundManager* sound = ApplicationManager::Instance()->SoundManager();
        // A volume of at most 1 never gives a level above 0 dB, so if GetFloat writes nothing, the
        // 1.0 left here fails the comparison instead of passing for full volume.
        float db = 1.0f;
        sound->AudioMixer()->GetFloat(SoundManager::mixerParameterNames[static_cast<size_t>(kind)], db);
        return db;
    }
};

TEST_F(BattleMenuViewsTest, TheSpeedButtonShowsTheStepAndATapKeepsTheNext) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    auto* view = View<BattleSpeedView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SpeedText()->GetText(), "x1.0");
    // The click is handled within the call: the text and the saved index are checked without
    // stepping a frame. With two steps, the second tap wraps back to index 0.
    view->GetButton()->OnClick().Invoke();
    EXPECT_EQ(view->SpeedText()->GetText(), "x1.5");
    EXPECT_EQ(SaveService().GetBattleSaveData()->BattleSpeedIndex(), 1);
    view->GetButton()->OnClick().Invoke();
    EXPECT_EQ(view->SpeedText()->GetText(), "x1.0");
    EXPECT_EQ(SaveService().GetBattleSaveData()->BattleSpeedIndex(), 0);
}

TEST_F(BattleMenuViewsTest, TheWaveGaugeJumpsToTheFirstWaveAndGlidesToTheNextOnes) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    auto model = Resolve<BattleProgressModel>();
    model->SetWaveCount(2);
    model->SetCurrentWave(0);
    EXPECT_FLOAT_EQ(MaskX(), 74.0f) << "the first wave shown is a jump";
    model->SetCurrentWave(1);
    // The glide's 1.5 s are 90 frames at 60 a second, so 45 frames are half of it and the mask
    // should be at (74 + 368) / 2 = 221. It moves about 3.3 units a frame, so the tolerance of 8
    // allows for roughly two frames.
    Step(45);
    EXPECT_NEAR(MaskX(), (74.0f + 368.0f) / 2.0f, 8.0f) << "linear over 1.5 s";
    // 95 frames in all, a little more than the 90 needed, so the mask must rest exactly on the
    // mark.
    Step(50);
    EXPECT_FLOAT_EQ(MaskX(), 368.0f);

    // At battle speed 1.5 the glide takes one second.
    Resolve<BattleSpeedModel>()->SetSpeedIndex(1);
    model->SetCurrentWave(2);
    // 90 frames at speed 1.5 shrink to 60. At normal speed the mask would still be on its way
    // after 62.
    Step(62);
    EXPECT_FLOAT_EQ(MaskX(), 680.0f);
}

TEST_F(BattleMenuViewsTest, AWaveOutsideTheGaugesMarksStandsOnTheNearestMark) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    // The marks stand at 74, 368 and 680 for waves 0, 1 and 2; an index beyond either end takes
    // the end mark.
    EXPECT_FLOAT_EQ(BattleProgressView::MaskPositionOf(3), 680.0f);
    EXPECT_FLOAT_EQ(BattleProgressView::MaskPositionOf(-1), 74.0f);
    auto model = Resolve<BattleProgressModel>();
    model->SetWaveCount(4);
    // As the first wave shown this is a jump, so the position is checked without a step. The next
    // change glides and needs its 90 frames, hence the Step(100) below.
    model->SetCurrentWave(5);
    EXPECT_FLOAT_EQ(MaskX(), 680.0f);
    model->SetCurrentWave(-2);
    Step(100);
    EXPECT_FLOAT_EQ(MaskX(), 74.0f);
}

TEST_F(BattleMenuViewsTest, AStageOfOneWaveNeverMovesTheMask) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    auto model = Resolve<BattleProgressModel>();
    // Read before the model is touched, so the comparison is with the place where the mask was
    // built, whatever that is.
    const float start = MaskX();
    // In the glide test a count of 2 goes with waves 0 to 2, so a count of 0 stands for a stage
    // whose only wave is 0.
    model->SetWaveCount(0);
    model->SetCurrentWave(0);
    model->SetCurrentWave(0);
    Step(100);
    EXPECT_FLOAT_EQ(MaskX(), start);
    EXPECT_EQ(View<BattleProgressView>()->CurrentIndex(), 0);
}

TEST_F(BattleMenuViewsTest, TheGameOverBannerTakesTheGameOverOrTheDefeatHeader) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    auto model = Resolve<GameOverModel>();
    auto* view = View<GameOverView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "hidden from the first frame";
    model->Hide();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    model->Show(false);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    const std::string gameOver = UiTextTable::GetText(UiTextKey::GameOver);
    const std::string defeat = UiTextTable::GetText(UiTextKey::Defeat);
    // If both keys gave the same text, the header checks below would pass whichever header was
    // shown.
    ASSERT_NE(gameOver, defeat);
    EXPECT_EQ(view->TextOf(GameOverTextKind::GameOver)->GetText(), gameOver);
    // The banner is already open here, so the header has to change without a hide in between.
    model->Show(true);
    EXPECT_EQ(view->TextOf(GameOverTextKind::GameOver)->GetText(), defeat);
    model->Hide();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // The header was last set to the defeat text, so this show must write the game over text again
    // and not just reactivate the banner.
    model->Show(false);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->TextOf(GameOverTextKind::GameOver)->GetText(), gameOver);
}

TEST_F(BattleMenuViewsTest, TheSpeedUpOfferHoldsTheClocksUntilDeclined) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    auto model = Resolve<BattleSpeedPopupModel>();
    auto* view = View<BattleSpeedPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    GameClocks::CombatClock().SetPaused(true);  // another popup's pause, which must outlast this one
    model->Show();
    model->Show();
    Step();
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->TextOf(BattleSpeedPopupTextKind::Title)->GetText(), UiTextTable::GetText(UiTextKey::BattleSpeedUp));
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), 1) << "shown twice, paused once";
    // Pauses are counted: one from the test and one from the popup. The second Show must not add a
    // third, because the single close would release only one and leave the clock held.
    EXPECT_EQ(GameClocks::CombatClock().PauseCount(), 2);

    // Closing sets the result, hides the view and gives back one pause on each clock, all before
    // the next frame. The combat clock stays at 1, the pause taken by the test.
    view->CloseButton()->onClick().Invoke();
    EXPECT_EQ(model->Result, BattleSpeedPopupResult::NoThanks);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GameClocks::CardClock().PauseCount(), 0);
    EXPECT_EQ(GameClocks::CombatClock().PauseCount(), 1);
}

TEST_F(BattleMenuViewsTest, ClaimingWithoutAReadyAdKeepsTheOfferOpen) {
    StartMenus();
    ASSERT_FALSE(HasFatalFailure());
    // The test only means something without a ready ad; having no ads manager at all counts as not
    // ready.
    ASSERT_FALSE(ApplicationManager::AdsManager() && ApplicationManager::AdsManager()->IsRewardedAdReady());
    auto model = Resolve<BattleSpeedPopupModel>();
    model->Show();
    Step();
    View<BattleSpeedPopupView>()->AdButton()->onClick().Invoke();
    Step();
    // The offer must stay undecided as well as open, since any other result would tell a waiting
    // caller that the player had chosen.
    EXPECT_EQ(model->Result, BattleSpeedPopupResult::None);
    EXPECT_EQ(model->Visibility.Value(), BattleSpeedPopupVisibility::Show);
}

TEST(ConfigVolumeStepTest, FourStepsAndOnlyZeroMutes) {
    // A value between steps goes up to the next one: 0.01 becomes 0.33 and 0.34 becomes 0.67,
    // while 0.33 and 0.67 stay. Only an exact 0 gives silence, so a slider barely off its end is
    // still heard.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},  {0.01f, 0.33f}, {0.33f, 0.33f}, {0.34f, 0.67f},
                                             {0.5f, 0.67f}, {0.67f, 0.67f}, {0.68f, 1.0f},  {1.0f, 1.0f}};
    for (const auto& [v, step] : cases) EXPECT_FLOAT_EQ(ConfigView::VolumeStep(v), step) << v;
}

TEST_F(BattleMenuViewsTest, AVolumeStepReachesTheMixerAtOnceAndIsKeptWhenThePopupCloses) {
    StartMenus({{"_configSaveData", {{"_configVersion", 1}, {"_bgmVolume", 0.5f}, {"_seVolume", 1.0f}}}});
    ASSERT_FALSE(HasFatalFailure());
    auto* view = View<ConfigView>();
    ASSERT_NE(view, nullptr);
    // A stored volume between steps is applied and shown as it is.
    EXPECT_FLOAT_EQ(view->BgmVolumeSlider()->Value(), 0.5f);
    EXPECT_FLOAT_EQ(view->BgmVolumeGaugeImage()->FillAmount(), 0.5f);
    // Volume 0.5 is 20 * log10(0.5), about -6 dB. The Env channel is expected at the same level,
    // as it follows the music volume.
    EXPECT_NEAR(MixerDecibels(SoundKind::BGM), 20.0f * std::log10(0.5f), 1e-3f);
    EXPECT_NEAR(MixerDecibels(SoundKind::Env), 20.0f * std::log10(0.5f), 1e-3f);

    auto model = Resolve<ConfigModel>();
    model->Show();
    Step();
    EXPECT_EQ(view->TextOf(ConfigTextKind::Bgm)->GetText(), LocalizedText::Get(UiTextTable::TableName, "Config_Bgm"));
    // Dragging follows the step under the thumb.
    view->BgmVolumeSlider()->SetValue(0.2f);
    // 0.2 goes up to step 0.33, and the image's fill is one minus the volume, so 0.67. The stored
    // 0.5 checked earlier could not tell the two directions apart, as its complement is also 0.5.
    EXPECT_FLOAT_EQ(view->BgmVolumeGaugeImage()->FillAmount(), 1.0f - 0.33f);
    // About -9.6 dB, reached while dragging and before anything is committed.
    EXPECT_NEAR(MixerDecibels(SoundKind::BGM), 20.0f * std::log10(0.33f), 1e-3f);
    view->SeVolumeSlider()->SetValue(0.0f);
    // Zero has no logarithm, so the mixer's lowest level stands for it.
    EXPECT_FLOAT_EQ(MixerDecibels(SoundKind::SE), Engine::AudioMixer::kMinDecibels) << "off is silence";
    // Lifting the finger snaps the thumb and keeps the step.
    view->SeVolumeSlider()->SetValue(0.9f);
    // Called directly in place of a finger lift. 0.9 goes up to 1.0, which is 0 dB.
    view->CommitSlider(SoundKind::SE, view->SeVolumeSlider());
    EXPECT_FLOAT_EQ(view->SeVolumeSlider()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(MixerDecibels(SoundKind::SE), 0.0f);
    view->CommitSlider(SoundKind::BGM, view->BgmVolumeSlider());
    // The thumb was left at 0.2, so the commit moves it to the step already heard and puts that
    // step in the save data.
    EXPECT_FLOAT_EQ(view->BgmVolumeSlider()->Value(), 0.33f);
    EXPECT_FLOAT_EQ(SaveService().GetConfigSaveData()->BgmVolume(), 0.33f);
    EXPECT_FLOAT_EQ(StoredDocument()["_configSaveData"]["_bgmVolume"].get<float>(), 0.5f)
        << "only in memory until closed";

    view->CloseButton()->onClick().Invoke();
    EXPECT_FALSE(model->IsShown());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // Fetched again after the close, since the earlier read still held 0.5.
    const Engine::Json saved = StoredDocument();
    EXPECT_FLOAT_EQ(saved["_configSaveData"]["_bgmVolume"].get<float>(), 0.33f) << "written on close";
    EXPECT_FLOAT_EQ(saved["_configSaveData"]["_seVolume"].get<float>(), 1.0f);
}

}  // namespace

namespace {

// A finger on the settings' music slider: a tap picks the step whose mark is nearest (off included) and stores
// it when the finger lifts; the touch reaches past the track's ends and above and below it, so the knob is caught
// whole at full volume and at none.
TEST_F(BattleMenuViewsTest, ATapOnTheVolumeTrackPicksTheNearestStep) {
    // Starts at full volume, so the first tap, which expects 0, has to change something.
    StartMenus({{"_configSaveData", {{"_configVersion", 1}, {"_bgmVolume", 1.0f}, {"_seVolume", 1.0f}}}});
    ASSERT_FALSE(HasFatalFailure());
    // The scene's arrival fade and processing mask take every touch until they are done.
    Arrive();
    ASSERT_FALSE(HasFatalFailure());
    auto* view = View<ConfigView>();
    ASSERT_NE(view, nullptr);
    Resolve<ConfigModel>()->Show();
    // Half a second for the popup to open, so the track has its final place and size when screen
    // points are worked out.
    Step(30);
    Engine::Slider* slider = view->BgmVolumeSlider();
    const Engine::RectTransform* track = slider->GetRectTransform();
    // The slider may sit in a nested canvas; the camera is taken from the root one.
    const Engine::Canvas* canvas = track->GetGameObject()->GetComponentInParent<Engine::Canvas>()->RootCanvas();
    const Engine::Camera* camera = canvas->WorldCamera();
    // Where a point given in the track's own units (x from its left end, y from its middle) is on the screen.
    const auto at = [&](float x, float y) {
        const Engine::Rect r = track->GetRect();
        return Engine::RectTransformUtility::WorldToScreenPoint(
            camera, track->TransformPoint({r.x + x, r.y + r.height / 2 + y, 0}));
    };
    const float length = track->GetRect().width;
    struct Case {
        const char* where;
        float x;
        float y;
        float volume;
    };
    // A tap takes the nearest mark, while VolumeStep goes up: 0.1 of the length is nearer to 0
    // than to 0.33 and mutes, though VolumeStep(0.1) would give 0.33. Likewise 0.55 lies 0.12 from
    // 0.67 and 0.22 from 0.33. Points beyond the ends take the end step, and 60 units above or
    // below the middle still hit.
    const Case cases[] = {
        {"near the left end", 0.1f * length, 0.0f, 0.0f},         {"left of the track", -40.0f, 0.0f, 0.0f},
        {"at the first third", 0.3f * length, 0.0f, 0.33f},       {"past the middle", 0.55f * length, 0.0f, 0.67f},
        {"at the knob's right half", length + 20.0f, 0.0f, 1.0f}, {"over the track", 0.3f * length, 60.0f, 0.33f},
        {"under the track", 0.1f * length, -60.0f, 0.0f},
    };
    // The cases run in turn on one slider, so each starts from the step the one before it left.
    for (const Case& c : cases) {
        const Engine::Vector2 p = at(c.x, c.y);
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, {p.x, p.y});
        // Down and up are queued at the same point before any frame runs; the steps after them let
        // the input be handled as a tap.
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, {p.x, p.y});
        Step(2);
        EXPECT_FLOAT_EQ(slider->Value(), c.volume) << c.where;
        // The lift alone must put the step in the save data, with the popup still open.
        EXPECT_FLOAT_EQ(SaveService().GetConfigSaveData()->BgmVolume(), c.volume) << c.where;
        EXPECT_FLOAT_EQ(view->BgmVolumeGaugeImage()->FillAmount(), 1.0f - c.volume) << c.where;
    }
}

}  // namespace
