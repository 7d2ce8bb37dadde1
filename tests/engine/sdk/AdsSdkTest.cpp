/*
 * Drives a LocalAdsSdk frame by frame and checks which callbacks it raises, in what order and on
 * which frames. The fixture subscribes to initialisation and to five ad formats before a test body
 * runs, and turns the callbacks into short text lines. Tests then load and show ads, advance with
 * Frames or host->RunUntil, and compare those lines. The calls only start the work and outcomes
 * arrive on later frames, so a check made too early sees the old state. Loading needs a finished
 * initialisation, and showing needs a finished load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

constexpr const char* kSdkKey = "test-sdk-key-123";

// Records every callback of every format as "<format> <callback> [detail]" with its frame.
class AdsSdkTest : public Testing::EngineFixture {
protected:
    // Initialisation takes 2 frames and a load takes 3. The Frames counts in the tests are written
    // to match, so changing a delay here means changing them too.
    AdsSdkTest() {
        LocalAdsSettings s;
        s.InitDelay = {2, 0.0};
        s.LoadDelay = {3, 0.0};
        s.AdDurationSeconds = 1.0;
        s.Reward = {"Coins", 5};
        presenter = std::make_shared<HeadlessAdPresenter>(0.0, true);
        sdk = std::make_unique<LocalAdsSdk>(s, presenter);
        sdk->SdkInitialized.Add([this](const AdsSdkConfiguration& c) {
            Note(std::string("init ") + (c.IsSuccessfullyInitialized ? "ok" : "failed"));
        });
        // AdFormatLabel gives the prefix used in the expectations, such as INTER for Interstitial.
        // n is captured by value because it ends with each pass of the loop while the handlers
        // live on in the sdk.
        for (AdFormat f :
             {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
            const std::string n = AdFormatLabel(f);
            AdFormatEvents& e = sdk->EventsOf(f);
            e.Loaded.Add([this, n](const std::string&, const AdInfo&) { Note(n + " loaded"); });
            e.LoadFailed.Add([this, n](const std::string&, const AdError& err) {
                Note(n + " loadFailed " + std::to_string(err.Code));
                lastError = err;
            });
            e.Displayed.Add([this, n](const std::string&, const AdInfo&) { Note(n + " displayed"); });
            e.DisplayFailed.Add([this, n](const std::string&, const AdError& err, const AdInfo&) {
                Note(n + " displayFailed " + std::to_string(err.Code));
            });
            e.Clicked.Add([this, n](const std::string&, const AdInfo&) { Note(n + " clicked"); });
            e.Hidden.Add([this, n](const std::string&, const AdInfo&) { Note(n + " hidden"); });
            e.RevenuePaid.Add([this, n](const std::string&, const AdInfo& info) {
                Note(n + " revenue");
                lastRevenue = info;
            });
            e.RewardReceived.Add([this, n](const std::string&, const AdReward& r, const AdInfo&) {
                Note(n + " reward " + r.Label + " " + std::to_string(r.Amount));
            });
        }
    }

    // Adds to both lists, so that frames[i] is the frame on which events[i] arrived. Whatever
    // clears one list has to clear the other.
    void Note(std::string what) {
        events.push_back(what);
        frames.push_back(Time::FrameCount());
    }
    // Brings the sdk to the initialised state and then drops the "init ok" line, so a test can
    // compare events with its own callbacks alone. lastError and lastRevenue are not reset.
    void Initialise() {
        sdk->SetSdkKey(kSdkKey);
        sdk->InitializeSdk();
        Frames(2);
        events.clear();
        frames.clear();
    }
    // Compares whole lines, so the detail must be given: "REWARDED reward Coins 5" is found where
    // "REWARDED reward" is not.
    bool Has(const std::string& what) const { return std::find(events.begin(), events.end(), what) != events.end(); }

    std::shared_ptr<HeadlessAdPresenter> presenter;
    std::unique_ptr<LocalAdsSdk> sdk;
    std::vector<std::string> events;
    std::vector<int> frames;
    // Set by load failures only. A display failure adds a line to events but leaves this as it
    // was.
    AdError lastError;
    AdInfo lastRevenue;
};

TEST_F(AdsSdkTest, RewardedAdRunsInitialiseLoadShowRewardHiddenOnLaterFrames) {
    sdk->SetSdkKey(kSdkKey);
    sdk->InitializeSdk();
    EXPECT_FALSE(sdk->IsInitialized());
    Frames(2);
    ASSERT_TRUE(sdk->IsInitialized());

    sdk->LoadRewardedAd("rw");
    EXPECT_FALSE(sdk->IsRewardedAdReady("rw"));
    Frames(3);
    ASSERT_TRUE(sdk->IsRewardedAdReady("rw"));

    sdk->ShowRewardedAd("rw", "AutoRevive");
    EXPECT_FALSE(sdk->IsRewardedAdReady("rw")) << "a shown ad is spent";
    // Waits for the line itself and not for a fixed number of frames, since the length of the ad
    // is set in seconds.
    ASSERT_TRUE(host->RunUntil([&] { return Has("REWARDED hidden"); }));

    EXPECT_EQ(events, (std::vector<std::string>{"init ok", "REWARDED loaded", "REWARDED displayed", "REWARDED revenue",
                                                "REWARDED reward Coins 5", "REWARDED hidden"}));
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_LE(frames[i - 1], frames[i]);
    // Initialisation ends on frame 2, and the load requested there ends 3 frames later, on frame
    // 5.
    EXPECT_EQ(frames[0], 2);
    EXPECT_EQ(frames[1], 5);
    // Index 4 is the reward and index 2 the display. One second is about 60 frames, so a margin of
    // 50 leaves some slack.
    EXPECT_GT(frames[4], frames[2] + 50) << "the reward comes after the ad has played its second";
    EXPECT_EQ(lastRevenue.Placement, "AutoRevive");
    EXPECT_EQ(lastRevenue.AdFormat, "REWARDED");
    EXPECT_EQ(lastRevenue.AdUnitId, "rw");
    EXPECT_EQ(lastRevenue.NetworkName, "Local");
    EXPECT_DOUBLE_EQ(lastRevenue.Revenue, 0.01);
    EXPECT_EQ(presenter->PresentedCount(), 1);
    // Only requests enter the call log: the readiness queries made above leave no entry.
    EXPECT_EQ(sdk->CallLog().Methods(),
              (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "Load:REWARDED", "Show:REWARDED"}));
}

TEST_F(AdsSdkTest, RewardedAdClosedEarlyPaysNothing) {
    Initialise();
    sdk->LoadRewardedAd("rw");
    Frames(3);
    sdk->ShowRewardedAd("rw", "BattleSpeedUp");
    Frames(10);
    ASSERT_TRUE(presenter->IsShowing());
    presenter->Close();
    // About two seconds, which is longer than the whole ad, so a reward that merely came late
    // would be caught as well.
    Frames(120);
    EXPECT_TRUE(Has("REWARDED hidden"));
    EXPECT_FALSE(Has("REWARDED reward Coins 5"));
    EXPECT_FALSE(sdk->IsShowingFullscreenAd());
}

TEST_F(AdsSdkTest, InterstitialPaysNoRewardAndCanReloadFromItsHiddenCallback) {
    Initialise();
    // The load is requested while Hidden is still being raised, so the sdk has to accept a call
    // back into itself at that point.
    sdk->Interstitial.Hidden.Add([this](const std::string& unit, const AdInfo&) { sdk->LoadInterstitial(unit); });
    sdk->LoadInterstitial("in");
    Frames(3);
    sdk->ShowInterstitial("in", "stage");
    ASSERT_TRUE(host->RunUntil([&] { return Has("INTER hidden"); }));
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"INTER loaded", "INTER displayed", "INTER revenue", "INTER hidden",
                                                "INTER loaded"}));
    EXPECT_TRUE(sdk->IsInterstitialReady("in"));
}

// One scripted load with the ready state and the single event line it must lead to.
struct LoadCase {
    const char* name;
    AdLoadScript script;
    bool ready;
    std::string event;
    // GoogleTest finds this by argument-dependent lookup and prints the name in its messages in
    // place of the raw bytes of the struct.
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class AdsLoadCases : public AdsSdkTest, public ::testing::WithParamInterface<LoadCase> {};

// The script must be set before the load it decides. Comparing the whole list also shows that a
// failed load does not report "loaded" as well.
TEST_P(AdsLoadCases, ScriptedLoadsEndWithTheirOutcomeAndCode) {
    const LoadCase& c = GetParam();
    Initialise();
    sdk->ScriptLoad(AdFormat::Interstitial, c.script);
    sdk->LoadInterstitial("in");
    Frames(3);
    EXPECT_EQ(sdk->IsInterstitialReady("in"), c.ready);
    EXPECT_EQ(events, std::vector<std::string>{c.event});
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdsLoadCases,
    ::testing::Values(
        LoadCase{"fill", AdLoadScript::Fill(), true, "INTER loaded"},
        LoadCase{"noFill", AdLoadScript::Fail(AdErrorCode::NoFill), false, "INTER loadFailed 204"},
        LoadCase{"networkError", AdLoadScript::Fail(AdErrorCode::NetworkError), false, "INTER loadFailed -1000"},
        LoadCase{"timeout", AdLoadScript::Fail(AdErrorCode::NetworkTimeout), false, "INTER loadFailed -1001"},
        LoadCase{"noNetwork", AdLoadScript::Fail(AdErrorCode::NoNetwork), false, "INTER loadFailed -1009"},
        LoadCase{"dontKeepActivities", AdLoadScript::Fail(AdErrorCode::DontKeepActivitiesEnabled), false,
                 "INTER loadFailed -5602"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each failure overwrites lastError, so each cause has to be checked before the next load is
// started.
TEST_F(AdsSdkTest, FillRateOfflineAndMissingInitialisationDecideUnscriptedLoads) {
    sdk->LoadRewardedAd("early");
    Frames(3);
    EXPECT_EQ(lastError.Code, AdErrorCode::NotInitialized);
    Initialise();

    sdk->SetFillRate(0.0);
    sdk->LoadRewardedAd("rw");
    Frames(3);
    EXPECT_EQ(lastError.Code, AdErrorCode::NoFill);

    sdk->SetFillRate(1.0);
    sdk->SetOffline(true);
    sdk->LoadRewardedAd("rw");
    Frames(3);
    EXPECT_EQ(lastError.Code, AdErrorCode::NoNetwork);

    sdk->SetOffline(false);
    sdk->LoadRewardedAd("rw");
    sdk->LoadRewardedAd("rw");  // a second load while one is under way is ignored
    Frames(3);
    EXPECT_TRUE(sdk->IsRewardedAdReady("rw"));
    // The ready state would look the same had both loads run to their end; only the count tells
    // them apart.
    EXPECT_EQ(std::count(events.begin(), events.end(), "REWARDED loaded"), 1);
}

// Covers three reasons for a refused show, each with its own code: nothing loaded (-24), a
// scripted failure (-1009) and another ad already on screen (-23).
TEST_F(AdsSdkTest, ShowFailuresAreReportedNotSwallowed) {
    Initialise();
    sdk->ShowRewardedAd("rw", "x");  // not loaded
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"REWARDED displayFailed -24"});

    sdk->LoadRewardedAd("rw");
    Frames(3);
    // The script is used up by one show. The rewarded ad shown further down has to appear, or the
    // interstitial after it would not be refused.
    sdk->ScriptDisplayFailure(AdFormat::Rewarded, AdError{AdErrorCode::NoNetwork, "offline"});
    sdk->ShowRewardedAd("rw", "x");
    Frames(1);
    EXPECT_EQ(events.back(), "REWARDED displayFailed -1009");
    EXPECT_FALSE(sdk->IsRewardedAdReady("rw")) << "the failed ad is spent";
    EXPECT_EQ(presenter->PresentedCount(), 0);

    sdk->LoadRewardedAd("rw");
    sdk->LoadInterstitial("in");
    Frames(3);
    sdk->ShowRewardedAd("rw", "x");
    sdk->ShowInterstitial("in", "y");
    Frames(1);
    EXPECT_EQ(events.back(), "INTER displayFailed -23") << "one full-screen ad at a time";
}

TEST_F(AdsSdkTest, InitialisationWithoutKeyReportsFailureAndSecretsStayOutOfTheLog) {
    sdk->SetVerboseLogging(true);
    sdk->InitializeSdk();
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"init failed"});
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without an SDK key"));

    // A second sdk with default settings, whose callbacks the fixture does not note. Its delays
    // are not set here, so each step is given a generous 60 frames.
    LocalAdsSdk second;
    second.SetVerboseLogging(true);
    second.SetSdkKey(kSdkKey);
    second.SetUserId("player-42");
    second.InitializeSdk();
    Frames(60);
    second.LoadRewardedAd("rw");
    Frames(60);
    EXPECT_TRUE(second.IsRewardedAdReady("rw"));
    EXPECT_EQ(second.SdkKey(), kSdkKey);
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find(kSdkKey), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("player-42"), std::string::npos) << e.message;
    }
    for (const auto& c : second.CallLog().Calls())
        for (const auto& a : c.Args) EXPECT_NE(a, kSdkKey);
}

// A banner starts loading when it is created and can be hidden and shown again. Revenue belongs to
// the creative and not to the ShowBanner call, so showing the same one twice pays once.
TEST_F(AdsSdkTest, BannerLoadsOnCreationPaysOnceWhenShownAndHasALayout) {
    Initialise();
    Screen::SetResolution(1080, 1920);
    sdk->CreateBanner("bn", BannerPosition::BottomCenter);
    sdk->SetBannerPlacement("bn", "bottom");
    Frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"BANNER loaded"});
    EXPECT_FALSE(sdk->IsBannerVisible("bn"));

    sdk->ShowBanner("bn");
    sdk->HideBanner("bn");
    sdk->ShowBanner("bn");
    Frames(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "BANNER revenue"), 1);
    EXPECT_EQ(lastRevenue.Placement, "bottom");
    EXPECT_TRUE(sdk->Click(AdFormat::Banner, "bn"));
    Frames(1);
    EXPECT_EQ(events.back(), "BANNER clicked");

    // Banner sizes are density-independent, with 160 dpi as scale 1. At 320 dpi, for example, the
    // scale is 2, the banner measures 640 by 100 pixels and x is (1080 - 640) / 2 = 220.
    const float scale = Screen::Dpi() / 160.0f;
    const Rect r = sdk->GetBannerLayout("bn");
    EXPECT_FLOAT_EQ(r.width, 320.0f * scale);
    EXPECT_FLOAT_EQ(r.height, 50.0f * scale);
    EXPECT_FLOAT_EQ(r.x, (1080.0f - r.width) / 2.0f);
    // y is measured from the bottom edge: 0 for BottomCenter, and the screen height less the
    // banner height for the TopCenter banner below.
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_THROW(sdk->GetBannerLayout("other"), std::runtime_error);

    // Created again after a failure: a new load, and the new creative pays again once shown.
    sdk->ScriptLoad(AdFormat::Banner, AdLoadScript::Fail(AdErrorCode::NoFill));
    sdk->CreateBanner("bn", BannerPosition::TopCenter);
    Frames(3);
    EXPECT_EQ(events.back(), "BANNER loadFailed 204");
    sdk->CreateBanner("bn", BannerPosition::TopCenter);
    // Shown before its load has finished. The request is remembered, and revenue follows once the
    // creative has arrived.
    sdk->ShowBanner("bn");
    Frames(5);
    // events still holds the first creative's payment, so 2 means one payment for each creative.
    EXPECT_EQ(std::count(events.begin(), events.end(), "BANNER revenue"), 2);
    EXPECT_FLOAT_EQ(sdk->GetBannerLayout("bn").y, 1920.0f - 50.0f * scale);

    events.clear();
    sdk->CreateMRec("mr", 10.0f, 20.0f);
    sdk->ShowMRec("mr");
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"MREC loaded", "MREC revenue"}));
    sdk->HideMRec("mr");
    EXPECT_FALSE(sdk->Click(AdFormat::MRec, "mr")) << "a hidden MREC cannot be tapped";
}

// Click returns false before the show and true while the ad is on screen, and only the accepted
// click leaves a line in events.
TEST_F(AdsSdkTest, ClicksOnAShowingAdAreReported) {
    Initialise();
    sdk->LoadAppOpenAd("ao");
    Frames(3);
    EXPECT_FALSE(sdk->Click(AdFormat::AppOpen, "ao")) << "not on screen yet";
    sdk->ShowAppOpenAd("ao", "start");
    Frames(1);
    EXPECT_TRUE(sdk->Click(AdFormat::AppOpen, "ao"));
    ASSERT_TRUE(host->RunUntil([&] { return Has("APPOPEN hidden"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"APPOPEN loaded", "APPOPEN displayed", "APPOPEN revenue",
                                                "APPOPEN clicked", "APPOPEN hidden"}));
}

}  // namespace
