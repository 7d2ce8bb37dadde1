/*
 * Loads the battle scene with its main canvas and checks what the player sees and touches:
 * anchors, menu buttons, taps with their sounds, texts, the belt, the scrolling background and one
 * kept picture of the whole screen. `StartScreen` must run before anything else, since the other
 * helpers go through the canvas it creates. Taps enter as pointer events at screen pixels, so they
 * pass through the same hit order as a finger, masks included. Tests that need the buttons run
 * `SetupAsync` first, because the callbacks given there decide which buttons show and what a press
 * does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "game/battle/BattleScreenPreview.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundPlayer.h"
#include "support/BattleBench.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

using Engine::Vector2;
using Testing::BattleStart;

// An ASSERT inside a helper leaves only that helper, which is why the tests ask `HasFatalFailure`
// after each `StartScreen` before they touch the canvas.
class MainCanvasTest : public Testing::BattleBench {
protected:
    void StartScreen(bool sounds = false, int width = 540, int height = 960) {
        // The resolution is set before the scene loads, so the canvas is laid out for this size
        // from its first frame.
        Engine::Screen::SetResolution(width, height);
        BattleStart start;
        start.mainCanvas = true;
        start.sounds = sounds;
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Canvas(), nullptr);
        if (sounds) LoadSounds();
    }

    // Where a rect's centre is on the screen, in pixels.
    Vector2 ScreenPointOf(Engine::RectTransform* rect) const {
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot
        // is.
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        // The canvas's own event camera does the projection, so the point agrees with the one the
        // canvas uses for hits.
        return Canvas()->GetComponent<Engine::Canvas>()->EventCamera()->WorldToScreenPoint(centre).XY();
    }
    // Both events are queued before the single step, so one frame sees a complete press and
    // release at the same point.
    void Tap(Vector2 p) {
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, p);
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, p);
        Step();
    }

    // The names of the sounds playing now.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& p : ApplicationManager::Instance()->SoundManager()->Players())
            if (p->IsPlaying()) names.push_back(p->GetSoundName());
        return names;
    }
};

TEST_F(MainCanvasTest, EveryLocatorKindHasItsAnchorAndKindsOutsideTheListGiveNone) {
    StartScreen();
    ASSERT_FALSE(HasFatalFailure());
    // The canvas is fetched through its interface from the scene's scope, so its registration
    // there is tested as well.
    IMainCanvas& canvas = *SceneScope()->Resolver()->Resolve<Engine::Ref<IMainCanvas>>();
    for (int kind = 0; kind < static_cast<int>(LocatorKind::__Count__); ++kind)
        EXPECT_NE(canvas.GetLocator(static_cast<LocatorKind>(kind)), nullptr) << kind;
    // 18 and 19 are meant to lie just past the list. If `__Count__` grows beyond 18, these numbers
    // must move up, as the loop above would then demand an anchor for them.
    for (int kind : {18, 19, 1000, -1}) EXPECT_EQ(canvas.GetLocator(static_cast<LocatorKind>(kind)), nullptr) << kind;
    EXPECT_EQ(canvas.GetLocator(LocatorKind::Player)->GetGameObject()->Name(), "Player");
    // An anchor list shorter than the kinds: the missing ones give none too.
    Canvas()->SetLocators({canvas.GetLocator(LocatorKind::CardDeck)});
    EXPECT_NE(canvas.GetLocator(LocatorKind::CardDeck), nullptr);
    EXPECT_EQ(canvas.GetLocator(LocatorKind::NewCard), nullptr);
}

TEST_F(MainCanvasTest, SetupHidesTheMenuButtonsWithoutACallbackAndTheGroupWithoutAny) {
    StartScreen();
    ASSERT_FALSE(HasFatalFailure());
    MainCanvas& canvas = *Canvas();
    int deck = 0, config = 0;
    // The callbacks come in the order deck, level up, card book, boss challenge, settings. An
    // empty one hides its button.
    Engine::Task<void> setup = canvas.SetupAsync([&] { ++deck; }, {}, {}, {}, [&] { ++config; });
    setup.Start();
    // The task ends within `Start`, so the buttons can be checked without stepping a frame.
    EXPECT_TRUE(setup.IsCompleted());
    EXPECT_FALSE(canvas.LevelUpMenuButtonView()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(canvas.CardBookButtonView()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(canvas.BossChallengeButtonView()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(canvas.ConfigButtonView()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(canvas.MenuButtonListObject()->ActiveSelf()) << "settings is in the group";
    canvas.DeckButton()->Press();
    canvas.ConfigButtonView()->GetButton()->Press();
    EXPECT_EQ(deck, 1);
    EXPECT_EQ(config, 1);

    // A second set-up replaces the first: settings loses its callback, and with no button left in
    // it the whole group goes.
    Engine::Task<void> none = canvas.SetupAsync([&] { ++deck; }, {}, {}, {}, {});
    none.Start();
    EXPECT_FALSE(canvas.MenuButtonListObject()->ActiveSelf());
    // `ActiveInHierarchy` also looks at the parents, so this would fail if the deck button sat
    // inside the hidden group.
    EXPECT_TRUE(canvas.DeckButton()->GetGameObject()->ActiveInHierarchy()) << "the deck is not a menu button";
}

TEST_F(MainCanvasTest, TapsPlayTheirSoundsAndAMaskedButtonCannotBePressed) {
    StartScreen(true);
    ASSERT_FALSE(HasFatalFailure());
    Arrive();
    ASSERT_FALSE(HasFatalFailure());
    MainCanvas& canvas = *Canvas();
    int levelUp = 0, boss = 0, deck = 0;
    Engine::Task<void> setup = canvas.SetupAsync([&] { ++deck; }, [&] { ++levelUp; }, {}, [&] { ++boss; }, {});
    setup.Start();
    ButtonView& button = *canvas.LevelUpMenuButtonView();
    const Vector2 at = ScreenPointOf(button.GetRectTransform());

    Tap(at);
    EXPECT_EQ(levelUp, 1);
    EXPECT_EQ(Playing(), std::vector<std::string>{"SE_ButtonPush"});

    // Blocking works by laying a mask over the button, not by switching the engine button off.
    // Code that asks the engine button whether it is interactable therefore still gets true.
    button.SetInteractable(false);
    EXPECT_TRUE(button.DisableMask()->GetGameObject()->ActiveSelf());
    Tap(at);
    EXPECT_EQ(levelUp, 1) << "the mask above the button takes the tap";
    EXPECT_TRUE(button.GetButton()->Interactable()) << "the engine button's own state is left alone";
    button.SetInteractable(true);
    EXPECT_FALSE(button.DisableMask()->GetGameObject()->ActiveSelf());
    Tap(at);
    EXPECT_EQ(levelUp, 2);

    // Earlier sounds may still be playing. They are silenced so that `Playing` lists just what the
    // next tap starts.
    SoundUtil::StopAll(0.0f);
    // Deny is not the same as disabled: the callback still runs and `boss` reaches 1, only the
    // sound changes to the cancel one.
    canvas.BossChallengeButtonView()->SetIsDeny(true);
    Tap(ScreenPointOf(canvas.BossChallengeButtonView()->GetRectTransform()));
    EXPECT_EQ(boss, 1);
    EXPECT_EQ(Playing(), std::vector<std::string>{"SE_ButtonCancel"});
    SoundUtil::StopAll(0.0f);
    Tap(ScreenPointOf(canvas.DeckButton()->GetRectTransform()));
    EXPECT_EQ(deck, 1);
    EXPECT_EQ(Playing(), std::vector<std::string>{"SE_ButtonPush"});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(MainCanvasTest, TextsTitleAndBeltFollowTheBattle) {
    StartScreen();
    ASSERT_FALSE(HasFatalFailure());
    MainCanvas& canvas = *Canvas();
    Engine::Text& wave = *canvas.TextOf(MainCanvasTextKind::WaveClearCount);
    canvas.SetWaveClearCount(3, 5);
    EXPECT_EQ(wave.GetText(), "Waves cleared: 3\nNext rare card at 5 cleared \u00B7 1 every 5 waves")
        << "the fixture's rare-card interval is 5";
    // The battle calls it every frame: an unchanged count leaves the text alone.
    wave.SetText("kept");
    canvas.SetWaveClearCount(3, 5);
    EXPECT_EQ(wave.GetText(), "kept");
    // A changed count writes over the marker, so the text was kept because the count was equal and
    // not because updates had stopped.
    canvas.SetWaveClearCount(4, 5);
    EXPECT_EQ(wave.GetText(), "Waves cleared: 4\nNext rare card at 5 cleared \u00B7 1 every 5 waves");

    // The text is written even while its object is hidden, so it is already right when the object
    // appears.
    canvas.SetInterstitialTime(42);
    EXPECT_EQ(canvas.TextOf(MainCanvasTextKind::InterstitialTime)->GetText(), "Ad in 42s");
    EXPECT_FALSE(canvas.TextOf(MainCanvasTextKind::InterstitialTime)->GetGameObject()->ActiveSelf())
        << "the time root is hidden when the canvas starts";

    canvas.SetBattleTitle("Stage 1-2");
    EXPECT_EQ(FindObject("BattleTitle")->GetComponent<Engine::Text>()->GetText(), "Stage 1-2");
    canvas.SetBeltConveyorScrollTime(3.0f);
    auto* belt = FindObject("BeltConveyor")->GetComponent<BeltConveyorView>();
    // For a scroll time of 3 s this gives 1.5 / 3 * 90 = 45; half the time would double the speed.
    EXPECT_FLOAT_EQ(belt->GearAngleSpeed(), 1.5f / 3.0f * 90.0f);
    auto* arrows = FindObject("Arrows")->GetComponent<UIObjectScroll>();
    // The speed follows the arrows' own width and is negative. A width of 300, for example, would
    // give 300 / 3 * -0.75 = -75.
    EXPECT_FLOAT_EQ(arrows->Speed(), arrows->GetRectTransform()->SizeDelta().x / 3.0f * -0.75f);
    canvas.SetBeltConveyor(nullptr);
    canvas.SetBeltConveyorScrollTime(1.0f);  // no belt: nothing
}

// The battle screen as DESIGN.md lays it out, with the knight and its HP gauge at the player's anchor, checked
// against the kept picture. VESSIN_UPDATE_GOLDEN=1 writes the picture anew.
TEST_F(MainCanvasTest, TheBattleScreenLooksAsKept) {
    StartScreen(false, 540, 960);
    ASSERT_FALSE(HasFatalFailure());
    Arrive();
    ASSERT_FALSE(HasFatalFailure());
    MainCanvas& canvas = *Canvas();
    // All five callbacks are given, so no menu button is hidden and the picture shows the full
    // menu.
    Engine::Task<void> setup = canvas.SetupAsync([] {}, [] {}, [] {}, [] {}, [] {});
    setup.Start();
    Resolve<BattleBgModel>()->ChangeBackground(1);
    HpGaugeView* gauge = BattleScreenPreview::Populate(canvas);
    ASSERT_NE(gauge, nullptr);
    Step();
    gauge->SetGauge(70, 0.7f, true);
    gauge->SetShield(5);
    KeepFrames();
    // The background's pictures arrive some frames after `ChangeBackground`; the scroll test below
    // allows them 30 frames as well.
    Step(30);
    const Testing::TempFolder folder;
    const std::string shot = (folder.Path() / "BattleScreen.png").string();
    ASSERT_TRUE(RenderScreenshot(shot));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();

    const std::filesystem::path golden = Testing::GoldenPath("game/battle/golden/BattleScreen.png");
    // Fonts and the rasteriser may shift an edge by a pixel: allow a little, but not a moved or missing part.
    Testing::ImageDifference difference;
    Testing::CompareWithGolden(shot, golden, 48, difference);
    // A fatal failure inside the comparison returns only from that function, and `difference`
    // could then hold nothing worth checking.
    if (HasFatalFailure()) return;
    // At 540 by 960 there are 518400 pixels, so fewer than 2592 may differ.
    EXPECT_LT(difference.differing, difference.width * difference.height / 200)
        << "more than 0.5% of the pixels differ from " << golden;
}

}  // namespace

namespace {

// The walk's scroll: three copies of the area's picture, 1.5 s of the combat clock, the enemies' layer sliding in.
TEST_F(MainCanvasTest, TheBackgroundScrollsOnePictureInOneAndAHalfCombatSeconds) {
    StartScreen();
    ASSERT_FALSE(HasFatalFailure());
    BattleBgModel& model = *Resolve<BattleBgModel>();
    BattleBgView& view = *Canvas()->GetBattleBgView();
    model.ChangeBackground(1);
    // The three materials are not there right after `ChangeBackground`, so the measurements have
    // to wait for them.
    ASSERT_TRUE(StepUntil([&] { return view.Materials().size() == 3u; }, 30)) << Errors();
    Engine::RectTransform* rect = view.GetRectTransform();
    const float height = rect->GetRect().height;
    EXPECT_NEAR(height, 880.0f, 0.5f) << "the field's height";
    // At a height of 880 the width comes to 1080, so the picture is not stretched.
    EXPECT_NEAR(rect->GetRect().width, height * 1080.0f / 880.0f, 0.5f) << "the picture's aspect";
    // `true` includes inactive children, so a hidden copy would be counted as well.
    const std::vector<Engine::Image*> images = view.GetGameObject()->GetComponentsInChildren<Engine::Image>(true);
    ASSERT_EQ(images.size(), 3u);
    for (Engine::Image* image : images) {
        EXPECT_EQ(image->GetSprite(), view.BgImage()->GetSprite());
        EXPECT_NEAR(image->GetRectTransform()->GetRect().height, height, 0.5f);
    }
    // The second and third image must lie equally far from the first on opposite sides, whichever
    // of them is on the left.
    EXPECT_NEAR(images[1]->GetRectTransform()->Position().x - images[0]->GetRectTransform()->Position().x,
                -(images[2]->GetRectTransform()->Position().x - images[0]->GetRectTransform()->Position().x), 1e-4f)
        << "one tile each side";

    Engine::RectTransform* enemies = Canvas()->GetLocator(LocatorKind::EnemyRoot);
    enemies->SetLocalPosition({800.0f, 0.0f, 0.0f});
    GameClocks::CombatClock().SetPaused(true);
    model.StartScroll();
    // 120 frames are 2 s, longer than the whole 1.5 s scroll. Had it followed any clock but the
    // paused one, it would have moved or ended.
    Step(120);
    EXPECT_EQ(model.ScrollState(), BattleBgScrollState::Scrolling);
    for (const auto& material : view.Materials())
        EXPECT_EQ(material->MainTextureOffset().x, 0.0f) << "paused: no scroll";
    EXPECT_FLOAT_EQ(enemies->LocalPosition().x, 800.0f);

    GameClocks::CombatClock().SetPaused(false);
    // The totals are cleared on resuming, so the combat time read at the end covers the scroll
    // alone.
    ResetClockTotals();
    // 45 frames are 0.75 s, half of the scroll: the offset stands near 0.5 and the enemies' layer
    // halfway from 800 to 0. Both tolerances are 2% of the way, a little under two frames.
    Step(45);
    EXPECT_NEAR(view.TextureOffset().x, 0.5f, 0.02f);
    EXPECT_NEAR(enemies->LocalPosition().x, 400.0f, 16.0f);
    ASSERT_TRUE(StepUntil([&] { return model.ScrollState() == BattleBgScrollState::Stopped; }, 60));
    // The end is noticed only on a whole frame, so one frame of 1/60 s is allowed.
    EXPECT_NEAR(Clocks().combat, 1.5, 1.0 / 60.0 + 1e-6) << "1.5 s of the combat clock";
    // The materials stay one full picture on, while the view's own offset is back at 0, ready for
    // the next scroll.
    for (const auto& material : view.Materials()) EXPECT_FLOAT_EQ(material->MainTextureOffset().x, 1.0f);
    EXPECT_EQ(view.TextureOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(enemies->LocalPosition().x, 0.0f);

    // Without a link layer the scroll still ends.
    view.SetLinkObject(nullptr);
    model.StartScroll();
    EXPECT_TRUE(StepUntil([&] { return model.ScrollState() == BattleBgScrollState::Stopped; }, 120));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

}  // namespace
