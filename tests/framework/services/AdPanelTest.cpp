/*
 * Runs the ads client against the local ads SDK with a canvas presenter, and watches both what
 * appears on screen and what the listener is told. Showing an ad goes from the client through the
 * SDK to the presenter's panel; closing, finishing or losing that panel comes back as listener
 * calls. The tests compare those calls in order, so the fixture empties the list once the SDK has
 * started. The banner takes the same route but is checked by its strip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "framework/services/CanvasAdPresenter.h"
#include "framework/services/MaxAdsClient.h"
#include "support/AdsTestSupport.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

// The local ads as a windowed player sees them: the canvas panel, over the ads client.
class AdPanelTest : public Testing::FrameworkFixture {
protected:
    // The presenter is shared: the SDK presents through it while the tests inspect its panel and
    // strip. The listener is attached before initialization so that no call is missed, and two
    // frames let the first ads load. Clearing the calls afterwards means that a test sees only
    // what it causes itself.
    AdPanelTest() {
        WriteProjectSettings({});
        presenter = std::make_shared<CanvasAdPresenter>();
        Sdk::SdkRegistry::Get().Install(std::make_unique<Sdk::LocalAdsSdk>(Testing::QuickAds(3.0), presenter));
        client.SetListener(&listener);
        client.InitializeSdk(true);
        Frames(2);
        listener.calls.clear();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The panel may
    // be null, so callers check it before use.
    AdPanelView* ShowRewarded() {
        EXPECT_TRUE(client.IsRewardedAdReady());
        client.ShowRewardedAd("revive");
        Frames(2);
        return presenter->Panel();
    }
    // Presses the panel's close button with the pointer, as the player does.
    void ClickClose(AdPanelView* panel) {
        const Vector3 at = panel->CloseButton()->GetTransform()->Position();
        PointerInput::Inject(PointerAction::Down, 0, {at.x, at.y});
        PointerInput::Inject(PointerAction::Up, 0, {at.x, at.y});
        Frames(1);
    }

    std::shared_ptr<CanvasAdPresenter> presenter;
    Testing::RecordingAdListener listener;
    // Declared after the listener, so it is destroyed first and does not outlive the object it
    // points to.
    MaxAdsClient client;
};

TEST_F(AdPanelTest, ARewardedAdWatchedToTheEndPaysAndThenWaitsForTheClose) {
    AdPanelView* panel = ShowRewarded();
    ASSERT_NE(panel, nullptr);
    Canvas* canvas = panel->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), AdPanelView::SortingOrder) << "over every screen of the game";
    EXPECT_EQ(panel->CountdownText()->GetText(), "Reward in 3 s");
    // At 60 frames a second this leaves just under 2 s of the 3 s ad, and the countdown rounds up.
    Frames(60);
    EXPECT_EQ(panel->CountdownText()->GetText(), "Reward in 2 s");

    // Brings the total to about 3.1 s, just past the end of the ad.
    Frames(125);
    EXPECT_TRUE(panel->WatchedToEnd());
    EXPECT_EQ(panel->CountdownText()->GetText(), "Reward earned");
    // The reward arrives while the panel is still open; closing it later adds only the hidden and
    // loaded calls.
    EXPECT_EQ(listener.calls, (Strings{"AdRevenuePaid test-rewarded REWARDED", "RewardReceived 1"}));
    Frames(120);
    EXPECT_TRUE(presenter->IsShowing()) << "the panel stays until the player closes it";

    ClickClose(panel);
    Frames(2);
    EXPECT_FALSE(presenter->IsShowing());
    // Once the ad is hidden the client loads the next one, so that call comes last.
    EXPECT_EQ(listener.calls.back(), "RewardedAdLoaded");
    EXPECT_EQ(listener.calls[2], "RewardedAdHidden");
}

TEST_F(AdPanelTest, ClosingEarlyPaysNothing) {
    AdPanelView* panel = ShowRewarded();
    ASSERT_NE(panel, nullptr);
    // About 1.5 s of the 3 s ad. The 240 frames after the close run well past the moment when the
    // reward would have been due, so a late payment would show up in the list.
    Frames(90);
    ClickClose(panel);
    Frames(240);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_EQ(listener.calls,
              (Strings{"AdRevenuePaid test-rewarded REWARDED", "RewardedAdHidden", "RewardedAdLoaded"}));
}

TEST_F(AdPanelTest, APanelThatDisappearsEndsThePresentation) {
    AdPanelView* panel = ShowRewarded();
    ASSERT_NE(panel, nullptr);
    // Nobody presses close here, yet the listener must still get the hidden call, and the next ad
    // must still load. No reward is paid.
    Object::Destroy(panel->GetGameObject());  // as when its scene is unloaded
    Frames(3);
    EXPECT_EQ(listener.calls,
              (Strings{"AdRevenuePaid test-rewarded REWARDED", "RewardedAdHidden", "RewardedAdLoaded"}));
}

TEST_F(AdPanelTest, OnePanelAtATime) {
    ASSERT_NE(ShowRewarded(), nullptr);
    int closed = 0;
    // The refused request is answered through its closed callback before Present returns, so its
    // caller is not left waiting. The watched callback must not run.
    presenter->Present(
        Sdk::AdPresentation{}, [] { FAIL() << "never watched"; }, [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already showing"));
}

// The banner stand-in draws a plain "Ad" strip in the bottom band while the banner is created, loaded and shown,
// and nothing while it is hidden or loading.
TEST_F(AdPanelTest, TheBannerIsAnAdStripAtTheBottomWhileItIsShown) {
    EXPECT_EQ(presenter->BannerStrip(), nullptr) << "created and loaded, not shown yet";
    client.ShowBanner();
    GameObject* strip = presenter->BannerStrip();
    ASSERT_NE(strip, nullptr);
    auto* label = strip->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Ad");
    Frames(1);
    // The strip's first child is measured, not the strip object itself. Corners 0 and 2 are
    // opposite corners, so their difference gives width and height.
    const Rect layout = client.GetBannerLayout();
    const auto corners = strip->GetTransform()->GetChild(0)->GetGameObject()->GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 0.0f, 0.5f) << "on the bottom edge";
    EXPECT_NEAR(corners[2].x - corners[0].x, layout.width, 0.5f);
    EXPECT_NEAR(corners[2].y - corners[0].y, layout.height, 0.5f);

    client.HideBanner();
    EXPECT_EQ(presenter->BannerStrip(), nullptr);
    client.ShowBanner();
    // Hiding drops the strip, so it is fetched again here; the earlier pointer must not be used
    // after a hide.
    ASSERT_NE(presenter->BannerStrip(), nullptr);
    client.CreateBanner(AdViewPosition::BottomCenter, "");
    EXPECT_EQ(presenter->BannerStrip(), nullptr) << "a new banner starts hidden";
    client.ShowBanner();
    EXPECT_EQ(presenter->BannerStrip(), nullptr) << "shown, but still loading";
    // The request to show is remembered while the banner loads: the strip appears without a second
    // ShowBanner.
    Frames(2);
    EXPECT_NE(presenter->BannerStrip(), nullptr) << "loaded and shown";
}

}  // namespace
