/*
 * Steps a screen fade, a loading view and a particle effect through simulated frames and checks
 * alpha, visibility, stop timing and callbacks. A task or effect is started first and then moves
 * only as the fixture runs frames, so the checks are tied to frame counts at 60 frames per second.
 * Pause requests live in static state shared by the whole process, so the fade and particle
 * fixtures clear them before building their objects. The particle tests tell callbacks apart by
 * how much each adds to one counter.
 */
#include <gtest/gtest.h>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/services/FadeController.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/GameTimeScale.h"
#include "game/services/LoadingScreenView.h"
#include "game/services/ParticleController.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class FadeControllerTest : public Testing::EngineFixture {
protected:
    // A pause left over from an earlier test would hold the fade at its first alpha, so the
    // requests are cleared before the build and again in the destructor.
    FadeControllerTest() {
        GameTimeScale::ClearPause();
        fade = GameServicesAssets::BuildFade(GameObject::Create("Root")->GetTransform());
        image = fade->GetGameObject()->GetComponentInChildren<Image>();
        Frames(1);
    }
    ~FadeControllerTest() override { GameTimeScale::ClearPause(); }

    FadeController* fade = nullptr;
    Image* image = nullptr;
};

TEST_F(FadeControllerTest, FadeOutHidesAtTheEndAndFadeInShowsOnlyAtTheEnd) {
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Alpha(), 1.0f);
    Task<void> out = fade->FadeOut({});
    out.Start();
    EXPECT_TRUE(fade->IsRunning());
    // 15 frames are 0.25 s and bring the alpha to about half, so a whole fade takes about 0.5 s or
    // 30 frames; the limit of 40 below leaves some slack.
    Frames(15);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(fade->GetGameObject()->ActiveSelf());
    host->RunUntil([&] { return out.IsCompleted(); }, 40);
    EXPECT_EQ(out.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(image->Alpha(), 0.0f);
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(fade->IsRunning());

    Task<void> in = fade->FadeIn({});
    in.Start();
    Frames(15);
    EXPECT_GT(image->Alpha(), 0.3f);
    // The alpha climbs while the object is still inactive, so the progress of a fade must not
    // depend on the object being active.
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf()) << "not shown before the fade ends";
    host->RunUntil([&] { return in.IsCompleted(); }, 40);
    EXPECT_EQ(image->Alpha(), 1.0f);
    EXPECT_TRUE(fade->GetGameObject()->ActiveSelf());
}

TEST_F(FadeControllerTest, PausedGameHoldsTheFade) {
    GameTimeScale::SetPaused(true);
    // The new time scale reaches the delta times only with the next frame, so one frame passes
    // before the fade starts.
    Frames(1);
    Task<void> out = fade->FadeOut({});
    out.Start();
    // 60 frames are about twice the length of a fade: an alpha still at 1 shows that the fade
    // counts scaled time.
    Frames(60);
    EXPECT_EQ(image->Alpha(), 1.0f);
    GameTimeScale::SetPaused(false);
    host->RunUntil([&] { return out.IsCompleted(); }, 40);
    EXPECT_EQ(image->Alpha(), 0.0f);
}

TEST_F(FadeControllerTest, CancelKeepsTheLastAlphaAndLeavesItRunning) {
    CancellationTokenSource cts;
    Task<void> out = fade->FadeOut(cts.Token());
    out.Start();
    Frames(10);
    const float alpha = image->Alpha();
    cts.Cancel();
    // The rest of the fade would need about 20 frames, so 40 would show any further change.
    // IsRunning stays true after a cancel, so it does not prove that a fade is still moving.
    Frames(40);
    EXPECT_EQ(out.Status(), TaskStatus::Canceled);
    EXPECT_EQ(image->Alpha(), alpha);
    EXPECT_TRUE(fade->IsRunning());
}

class LoadingScreenViewTest : public Testing::EngineFixture {};

TEST_F(LoadingScreenViewTest, ShowsTheVersionOnceShown) {
    LoadingScreenView* view = GameServicesAssets::BuildLoadingScreen(GameObject::Create("Root")->GetTransform());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    view->Show();
    Frames(1);
    auto texts = view->GetGameObject()->GetComponentsInChildren<Text>();
    // The order matters: index 0 is the loading text and index 1 the version label.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->GetText(), LoadingScreenView::kVersionPrefix + Application::Version());
    view->Hide();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // A list without the version label is skipped.
    LoadingScreenView* bare = GameObject::Create("Bare")->AddComponent<LoadingScreenView>();
    // With one entry there is no index 1 to write to, and the loading text must not receive the
    // version instead. Hide only deactivates the view, so its texts can still be used here.
    bare->SetTexts({texts[0]});
    Frames(1);
    EXPECT_EQ(texts[0]->GetText(), "Loading...");
}

class ParticleControllerTest : public Testing::EngineFixture {
protected:
    ParticleControllerTest() {
        GameTimeScale::ClearPause();
        GameObject* go = GameObject::Create("Effect");
        // The object stays inactive while it is put together, so PlayOnAwake is already off on
        // both systems when they wake.
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->Main().PlayOnAwake = false;
        ps->Main().Loop = true;
        // After emission stops, the last particles live up to 0.4 s more. The 0.6 s waits in the
        // tests outlast them, so the system has reported its stop by then.
        ps->Main().StartLifetime = 0.4f;
        controller = go->AddComponent<ParticleController>();
        controller->Reset();
        child = GameObject::Create("Child", go->GetTransform())->AddComponent<ParticleSystem>();
        child->Main().PlayOnAwake = false;
        go->SetActive(true);
        Frames(1);
    }
    // Adding 0.5 rounds to the nearest frame; a plain cast would lose a frame whenever the product
    // lands just under a whole number. 1.9 s gives 114 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    ParticleSystem* ps = nullptr;
    ParticleSystem* child = nullptr;
    ParticleController* controller = nullptr;
    // Callbacks add 1, 10 or 100, so the total shows which of them ran and how often.
    int completions = 0;
};

// The second Play only moves the automatic stop: it comes 2 s after the second call, and the callback runs once.
TEST_F(ParticleControllerTest, PlayWhilePlayingOnlyExtends) {
    controller->Play(true, 2.0f, false, [this] { ++completions; });
    EXPECT_TRUE(ps->IsPlaying());
    Seconds(1.0f);
    // With false as the third argument, a Play during playback keeps the first callback; this one
    // would show up as 100 in the total. The stop moves from 2 s to 3 s, between the checks at 2.9
    // s and 3.1 s.
    controller->Play(true, 2.0f, false, [this] { completions += 100; });
    Seconds(1.9f);
    EXPECT_TRUE(controller->IsPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(controller->GetGameObject()->ActiveSelf()) << "hidden only when the system reports its stop";
    Seconds(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller->GetGameObject()->ActiveSelf());
}

// The automatic stop counts scaled time: a paused game (time scale 0) holds it, however long real time runs.
TEST_F(ParticleControllerTest, APausedGameHoldsTheAutomaticStop) {
    controller->Play(true, 1.0f, false, [this] { ++completions; });
    Seconds(0.5f);
    GameTimeScale::SetPaused(true);
    Seconds(3.0f);
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_TRUE(ps->IsEmitting());
    GameTimeScale::SetPaused(false);
    // 0.5 s was counted before the pause, so this reaches 0.9 s of the 1 s, and the next 0.2 s
    // passes the end.
    Seconds(0.4f);
    EXPECT_TRUE(controller->IsPlaying()) << "half a second was left";
    Seconds(0.2f);
    EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(ParticleControllerTest, ZeroDurationPlaysUntilStoppedAndRestartReplacesTheCallback) {
    controller->Play(true, 0.0f, true, [this] { ++completions; });
    Seconds(3.0f);
    EXPECT_TRUE(controller->IsPlaying());
    // A duration of 0 sets no automatic stop. With true as the third argument the new callback
    // takes the place of the old one, which never runs: the total becomes 10, not 11.
    controller->Play(true, 0.0f, true, [this] { completions += 10; });
    // True as the second argument also removes the living particles, so the count is 0 at once,
    // before any frame has run.
    controller->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frames(2);
    EXPECT_EQ(completions, 10);
    // Stop on an idle controller does nothing; PlayOrStop plays without a callback.
    controller->Stop(true, false);
    controller->PlayOrStop(true, true, false);
    // This stops what the line above started. The total stays at 10, so PlayOrStop does not reuse
    // the callback of the earlier Play.
    controller->PlayOrStop(false, true, false);
    Seconds(0.6f);
    EXPECT_EQ(completions, 10);
}

// The stop callback runs at each reported stop and stays for the next one, unless it started the next effect
// with its own; one that destroys the effect ends it there.
TEST_F(ParticleControllerTest, TheStopCallbackStaysUnlessItStartedTheNextEffect) {
    const std::string padding(40, 'x');  // a capture too big for std::function's inline buffer
    controller->Play(true, 0.0f, true, [this, padding] { ++completions; });
    controller->Stop(true, true);
    Frames(2);
    EXPECT_EQ(completions, 1);
    // Shown and started again without the controller: its stop reports to the same callback.
    controller->GetGameObject()->SetActive(true);
    ps->Play(true);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Frames(2);
    EXPECT_EQ(completions, 2);

    // The callback replaces itself while it is still running, so the controller must keep the
    // running closure and its captures alive until it returns. It must not put the old one back
    // over the new one either: the second stop would then add 1 instead of 100.
    controller->Play(true, 0.0f, true, [this, padding] {
        ++completions;
        controller->Play(true, 0.0f, true, [this, padding] { completions += 100; });
    });
    controller->Stop(true, true);
    Frames(2);
    EXPECT_EQ(completions, 3);
    controller->Stop(true, true);
    Frames(2);
    EXPECT_EQ(completions, 103) << "the callback the first one started";

    // The controller is destroyed inside its own callback, so it must not touch its members once
    // the callback returns.
    controller->Play(true, 0.0f, true, [this, padding] {
        ++completions;
        Object::DestroyImmediate(controller->GetGameObject());
    });
    controller->Stop(true, true);
    Frames(2);
    EXPECT_EQ(completions, 104);
}

TEST_F(ParticleControllerTest, SettersWriteTheCurves) {
    // The third argument scales both ends of the range: 1 and 3 times 2 give 2 and 6.
    controller->SetRateOverTime(1.0f, 3.0f, 2.0f);
    EXPECT_EQ(controller->RateOverTime().constantMin, 2.0f);
    EXPECT_EQ(controller->RateOverTime().constantMax, 6.0f);
    controller->SetGravityModifier(0.5f, 1.0f, 2.0f);
    EXPECT_EQ(controller->GravityModifier().constantMin, 1.0f);
    EXPECT_EQ(controller->GravityModifier().constantMax, 2.0f);
    controller->SetStartSize(1.0f, 2.0f, 0.5f);
    EXPECT_EQ(controller->StartSize().constantMax, 1.0f);
    controller->SetShapeRadius(2.0f, 1.5f);
    EXPECT_EQ(controller->ShapeRadius(), 3.0f);

    // One-argument forms: the own system also sits in the list of systems on and below the object.
    child->Shape().Radius = 1.0f;
    // The one-argument form multiplies the current value, once for the own system and once more
    // for each system in the list. The own radius goes 3 * 2 * 2 = 12, while the child, met once,
    // goes 1 * 2 = 2. The rate below goes 6 * 0.5 * 0.5 = 1.5.
    controller->SetShapeRadius(2.0f);
    EXPECT_EQ(controller->ShapeRadius(), 12.0f);
    EXPECT_EQ(child->Shape().Radius, 2.0f);
    controller->SetRateOverTime(0.5f);
    EXPECT_EQ(controller->RateOverTime().constantMax, 1.5f);

    // Without a particle system the setters do nothing and the getters return a zero curve.
    ParticleController* empty = GameObject::Create("NoSystem")->AddComponent<ParticleController>();
    empty->SetStartSize(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(empty->StartSize().constantMax, 0.0f);
}

}  // namespace
