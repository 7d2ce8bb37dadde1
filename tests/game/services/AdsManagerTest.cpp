/*
 * Runs the ads manager against a booted mediation manager and a local ads SDK whose loads can be
 * scripted to fail. Start builds the services, Record appends each raised event to one ordered
 * list, and the tests step frames and compare that list with the expected sequence. The same run
 * is checked from two more sides: the SDK's call log shows what was requested, and the analytics
 * events show what was logged. Some tests call the manager's listener methods directly, to deliver
 * results without playing an ad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "framework/services/MaxAdsClient.h"
#include "game/services/AdsManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"
#include "tests/game/services/AdServicesFixture.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

class AdsManagerTest : public Testing::AdServicesFixture {
protected:
    // The ads manager over a booted mediation manager, with the event log in place and, as the application
    // start-up leaves it, the banner created and both full-screen ads loaded.
    void Start() {
        mediation = Boot();
        // A failed ASSERT ends Start but not the test that called it.
        ASSERT_NE(mediation, nullptr);
        auto eventLog = std::make_shared<EventLogManager>(mediation);
        ApplicationServices::SetEventLog(eventLog);
        manager = std::make_shared<AdsManager>(mediation);
        ApplicationServices::SetAds(manager);
        Record();
        // The interstitial is left out of the condition, so a test that scripts its load to fail
        // still gets through Start.
        host->RunUntil([&] { return manager->IsReady() && manager->IsRewardedAdReady(); }, 10);
        // Drops the events raised during start-up, so a test can compare the list exactly with
        // what it caused itself.
        events.clear();
    }
    // All handlers write to the same list, which makes the order between different events
    // testable. They capture this, so the fixture must outlive any event raised; the names are
    // string literals and need no copy.
    void Record() {
        auto add = [this](Event<>& e, const char* name) { e.Add([this, name] { events.push_back(name); }); };
        add(manager->AdClicked, "AdClicked");
        add(manager->BannerLoaded, "BannerLoaded");
        add(manager->BannerLoadFailed, "BannerLoadFailed");
        add(manager->BannerFatalError, "BannerFatalError");
        add(manager->InterstitialShowRequested, "InterstitialShowRequested");
        add(manager->InterstitialLoaded, "InterstitialLoaded");
        add(manager->InterstitialLoadFailed, "InterstitialLoadFailed");
        add(manager->InterstitialHidden, "InterstitialHidden");
        add(manager->InterstitialDisplayFailed, "InterstitialDisplayFailed");
        add(manager->InterstitialFatalError, "InterstitialFatalError");
        add(manager->RewardedShown, "RewardedShown");
        add(manager->RewardedLoaded, "RewardedLoaded");
        add(manager->RewardedLoadFailed, "RewardedLoadFailed");
        add(manager->RewardedHidden, "RewardedHidden");
        add(manager->RewardedDisplayFailed, "RewardedDisplayFailed");
        add(manager->RewardedFatalError, "RewardedFatalError");
        add(manager->MRecFatalError, "MRecFatalError");
        manager->RewardReceived.Add(
            [this](int amount) { events.push_back("RewardReceived " + std::to_string(amount)); });
        // Keeps the event name and the ad format from the set, as in "RevenuePaid ad_revenue
        // INTER". at() throws if the format is missing.
        manager->RevenuePaid.Add([this](const std::string& name, const BrelFramework::Fw::StringDictionary& set) {
            events.push_back("RevenuePaid " + name + " " + set.at(AdsManager::RevenueKeys::AdFormat));
        });
    }

    // Non-owning; it comes from the framework context that Boot loaded.
    BrelFramework::Fw::MediationManager* mediation = nullptr;
    // Shared with ApplicationServices, so resetting this pointer alone does not destroy the
    // manager.
    std::shared_ptr<AdsManager> manager;
    Strings events;
};

TEST_F(AdsManagerTest, ARewardedAdShowsPaysTheCallbackAndLogsItsPlacement) {
    Start();
    int granted = 0;
    ASSERT_TRUE(manager->ShowRewardedAd(RewardedAdPlacement::AutoRevive, 640, 300, 1, [&] {
        events.push_back("granted");
        ++granted;
    }));
    // Showing the ad uses it up, so readiness comes back only with the next loaded ad, by which
    // time the whole show has been played through.
    host->RunUntil([&] { return manager->IsRewardedAdReady(); }, 200);
    // The revenue arrives before the reward, and RewardReceived is raised before the callback
    // runs, which is why "granted" follows it.
    EXPECT_EQ(events, (Strings{"RewardedShown", "RevenuePaid ad_revenue REWARDED", "RewardReceived 1", "granted",
                               "RewardedHidden", "RewardedLoaded"}));
    EXPECT_EQ(granted, 1);
    const auto sent = Sent(EventLogManager::EventName(LogEventKind::AdReward));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::Placement), "auto_revive");
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::PlaySeconds), "640");
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::BattlePlaySeconds), "300");
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::BattleSpeedIndex), "1");
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::Revenue), "0.01");

    // The next ad is ready again; a request while the first is on screen finds none ready.
    ASSERT_TRUE(manager->ShowRewardedAd(RewardedAdPlacement::BattleSpeedUp, 0, 0, 0, [&] { ++granted; }));
    events.clear();
    EXPECT_FALSE(manager->ShowRewardedAd(RewardedAdPlacement::PickupUnlock, 0, 0, 0, [&] { granted += 100; }));
    EXPECT_TRUE(events.empty()) << "no ad, no event";
    // The placement is taken over from the refused request too, although no ad was shown for it.
    EXPECT_EQ(manager->CurrentPlacement(), RewardedAdPlacement::PickupUnlock);
}

// Each request replaces the pending callback (it is kept after it runs, until the next request); one that finds
// no ad ready still clears it, so a late reward grants nothing.
TEST_F(AdsManagerTest, ASecondRewardedRequestReplacesThePendingCallback) {
    Start();
    Strings granted;
    ASSERT_TRUE(manager->ShowRewardedAd(RewardedAdPlacement::AutoRevive, 0, 0, 0, [&] { granted.push_back("first"); }));
    host->RunUntil([&] { return manager->IsRewardedAdReady(); }, 200);
    ASSERT_EQ(granted, Strings{"first"});
    ASSERT_TRUE(
        manager->ShowRewardedAd(RewardedAdPlacement::BattleSpeedUp, 0, 0, 0, [&] { granted.push_back("second"); }));
    host->RunUntil([&] { return manager->IsRewardedAdReady(); }, 200);
    EXPECT_EQ(granted, (Strings{"first", "second"}));
    const auto sent = Sent(EventLogManager::EventName(LogEventKind::AdReward));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ValueOf(sent[1], EventLogManager::Keys::Placement), "battle_speed_up");

    // Delivers a reward with no ad shown. The callback from the second request runs again, which
    // gives "second" twice.
    manager->OnRewardReceived(1, Sdk::AdReward{}, Sdk::AdInfo{});
    EXPECT_EQ(granted, (Strings{"first", "second", "second"})) << "kept after it ran";
    // An ad is already loaded, so this failure hits the load that follows the third show. That
    // keeps a new ad from being ready at once.
    ads->ScriptLoad(Sdk::AdFormat::Rewarded, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    ASSERT_TRUE(
        manager->ShowRewardedAd(RewardedAdPlacement::PickupLevelUp, 0, 0, 0, [&] { granted.push_back("third"); }));
    // Waits for the fourth grant, after "first", "second" and "second" again, because with the
    // scripted failure readiness would come back late.
    host->RunUntil([&] { return granted.size() == 4; }, 200);
    // Refused, but it still drops the "third" callback and does not store its own, so the reward
    // below adds nothing to the list.
    EXPECT_FALSE(manager->ShowRewardedAd(RewardedAdPlacement::PickupUnlock, 0, 0, 0, [&] { granted.push_back("x"); }));
    manager->OnRewardReceived(1, Sdk::AdReward{}, Sdk::AdInfo{});
    EXPECT_EQ(granted, (Strings{"first", "second", "second", "third"})) << "a refused request leaves no callback";
}

// Without fill the client keeps backing off past its retry limit; the manager's reload after each final failure
// waits for it, so the failure is logged once per back-off step (loads at 0, 2, 6, 14, 30, then every 64 s).
TEST_F(AdsManagerTest, WithoutFillInterstitialFailuresAreLoggedOncePerBackOffStep) {
    // Forty failures are far more than the loads made in the test, so no load succeeds by running
    // out of script.
    for (int i = 0; i < 40; ++i)
        ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    Start();
    // Failures are logged only while this query says the game is initialised; with false, none
    // would be counted below.
    ApplicationServices::SetInitializedQuery([] { return true; });
    // At 60 frames a second this is 300 s.
    Frames(60 * 300);
    // The loads fall at 0, 2, 6, 14, 30, 94, 158, 222 and 286 s, which makes nine; the next, at
    // 350 s, is outside the run. Four of the failures stay inside the client as ordinary retries,
    // and the other five reach the manager.
    EXPECT_EQ(ads->CallLog().Count("Load:INTER"), 9);
    EXPECT_EQ(Sent(EventLogManager::EventName(LogEventKind::AdInterstitialFailed)).size(), 5u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "InterstitialLoadFailed"), 5);
}

TEST_F(AdsManagerTest, AnInterstitialRequestIsAnnouncedEvenWhenNoneIsReady) {
    // Only the first load fails, so the interstitial is missing after Start and arrives with a
    // later retry.
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    Start();
    ASSERT_FALSE(manager->IsInterstitialReady());
    manager->ShowInterstitialAd(10, 5, 0);
    Frames(2);
    // The request is announced before it is known whether an ad can be shown; the call log
    // confirms that no show reached the SDK.
    EXPECT_EQ(events, (Strings{"InterstitialShowRequested"}));
    EXPECT_EQ(ads->CallLog().Count("Show:INTER"), 0);

    host->RunUntil([&] { return manager->IsInterstitialReady(); }, 200);  // the client's retry
    events.clear();
    manager->ShowInterstitialAd(20, 8, 1);
    host->RunUntil([&] { return manager->IsInterstitialReady(); }, 200);
    EXPECT_EQ(events, (Strings{"InterstitialShowRequested", "RevenuePaid ad_revenue INTER", "InterstitialHidden",
                               "InterstitialLoaded"}));
    const auto sent = Sent(EventLogManager::EventName(LogEventKind::AdInterstitial));
    // One event for two requests: the first showed nothing and logged nothing, so the 20 seconds
    // belong to the second.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::Placement), AdsManager::InterstitialPlacementName);
    EXPECT_EQ(ValueOf(sent[0], EventLogManager::Keys::PlaySeconds), "20");
}

TEST_F(AdsManagerTest, TheBannerFollowsItsShowOnLoadFlag) {
    Start();
    manager->CreateBanner(true);
    // The banner answers a frame after it is created, so the result needs frames to pass.
    Frames(2);
    EXPECT_TRUE(ads->IsBannerVisible("test-banner"));
    EXPECT_EQ(events, (Strings{"BannerLoaded", "RevenuePaid ad_revenue BANNER"}));
    EXPECT_TRUE(Sent(EventLogManager::EventName(LogEventKind::AdInterstitial)).empty());
    EXPECT_TRUE(Sent(EventLogManager::EventName(LogEventKind::AdReward)).empty()) << "a banner's revenue has none";

    // A failure that is not fatal creates the banner again, to stay hidden once it loads.
    events.clear();
    ads->ScriptLoad(Sdk::AdFormat::Banner, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    manager->CreateBanner(true);
    // Leaves time for the failure, the second creation and its successful load.
    Frames(3);
    EXPECT_EQ(events, (Strings{"BannerLoadFailed", "BannerLoaded"}));
    // The retry creates the banner with the flag off, so the true passed above no longer holds and
    // the loaded banner is not shown.
    EXPECT_FALSE(manager->ShowBannerOnLoad());
    EXPECT_FALSE(ads->IsBannerVisible("test-banner"));
}

TEST_F(AdsManagerTest, AFatalBannerFailureIsNotRetried) {
    Start();
    // With a limit of 1, the first network failure already counts as fatal.
    mediation->AppLovinMaxSdk().SetFatalErrorLimit(1);
    ads->ScriptLoad(Sdk::AdFormat::Banner, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoNetwork));
    // Start may already have created banners, so the count is compared with this baseline and not
    // with a fixed number.
    const int created = ads->CallLog().Count("CreateBanner");
    manager->CreateBanner(true);
    Frames(3);
    // A fatal failure raises both events, the fatal one first.
    EXPECT_EQ(events, (Strings{"BannerFatalError", "BannerLoadFailed"}));
    // The one extra creation is the test's own call; a retry would make it two.
    EXPECT_EQ(ads->CallLog().Count("CreateBanner"), created + 1);
}

struct FailureLogCase {
    const char* name;
    bool initialized;
    bool withEventLog;
    // The number of interstitial failure events expected in analytics.
    size_t logged;
    // Found by GoogleTest when it prints a parameter, so messages show the case name in place of
    // the raw bytes.
    friend void PrintTo(const FailureLogCase& c, std::ostream* os) { *os << c.name; }
};

class AdsManagerFailureLog : public AdsManagerTest, public ::testing::WithParamInterface<FailureLogCase> {};

TEST_P(AdsManagerFailureLog, InterstitialFailuresAreReloadedAndLoggedOnceTheGameIsUp) {
    const FailureLogCase& c = GetParam();
    // Every load failure is final, so each one reaches the manager.
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    // Two failures are queued, so the interstitial is not ready until the load after both.
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    Start();
    mediation->AppLovinMaxSdk().SetRetryLimit(1);
    ApplicationServices::SetInitializedQuery([&c] { return c.initialized; });
    // Removes the log from ApplicationServices after the manager was built; the manager must cope
    // with its absence while it still reloads and raises events.
    if (!c.withEventLog) ApplicationServices::SetEventLog(nullptr);
    host->RunUntil([&] { return manager->IsInterstitialReady(); }, 200);
    // Calls the listener directly with the fatal flag set, which raises InterstitialFatalError as
    // well as InterstitialDisplayFailed.
    manager->OnInterstitialDisplayFailed(Sdk::AdError{Sdk::AdErrorCode::NoNetwork, "gone"}, true);
    Frames(2);
    EXPECT_EQ(Sent(EventLogManager::EventName(LogEventKind::AdInterstitialFailed)).size(), c.logged);
    EXPECT_EQ(std::count(events.begin(), events.end(), "InterstitialFatalError"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "InterstitialDisplayFailed"), 1);
}

// Logging needs both conditions: an initialised game and an event log. The second and third cases
// each take away one of them and expect 0. The case names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Conditions, AdsManagerFailureLog,
                         ::testing::Values(FailureLogCase{"initialised", true, true, 2},
                                           FailureLogCase{"beforeStartUp", false, true, 0},
                                           FailureLogCase{"withoutEventLog", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, EveryListenerOperationRaisesItsEvent) {
    Start();
    const Sdk::AdInfo info;
    const Sdk::AdError error{Sdk::AdErrorCode::NoFill, ""};
    manager->OnAdClicked("u", info);
    // Adds nothing to the expected list. The six calls here give seven entries, because the two
    // rewarded and interstitial failures flagged as fatal raise two events each, while the MRec
    // failure raises just its fatal one.
    manager->OnError(error);
    manager->OnMRecLoadFailed(error, true);
    manager->OnRewardedAdLoadFailed(error, false);
    manager->OnRewardedAdDisplayFailed(error, true);
    manager->OnInterstitialLoadFailed(error, true);
    EXPECT_EQ(events, (Strings{"AdClicked", "MRecFatalError", "RewardedLoadFailed", "RewardedFatalError",
                               "RewardedDisplayFailed", "InterstitialFatalError", "InterstitialLoadFailed"}));
}

TEST_F(AdsManagerTest, WithoutAMediationManagerEverythingIsInert) {
    // A local instance that is not registered in ApplicationServices; Start is not called, so no
    // mediation manager exists in this test.
    AdsManager inert(nullptr);
    bool raised = false;
    inert.RewardedShown.Add([&] { raised = true; });
    EXPECT_FALSE(inert.ShowRewardedAd(RewardedAdPlacement::AutoRevive, 0, 0, 0, [] {}));
    EXPECT_FALSE(inert.IsInterstitialReady());
    EXPECT_FALSE(inert.IsRewardedAdReady());
    inert.CreateBanner(true);
    inert.LoadInterstitialAd();
    inert.LoadRewardedAd();
    inert.SetLoadRetryLimit(3);
    // Gives work that might have been put off to a later frame the chance to show up.
    Frames(5);
    EXPECT_FALSE(raised);
    EXPECT_FALSE(inert.IsReady()) << "it never hears the SDK";
}

TEST_F(AdsManagerTest, AFailedSdkStartStillMakesItReadyAndTheLimitsReachTheClient) {
    // Has to come before Start, because the SDK is initialised during the boot; the failure is
    // then reported one frame later.
    ads->ScriptInitialization(false, {1, 0.0});
    Start();
    EXPECT_TRUE(manager->IsReady());
    manager->SetLoadRetryLimit(0);
    manager->SetFatalErrorLimit(7);
    // The client does not go below 1, so the 0 set above arrives as 1, while the 7 is passed on
    // unchanged.
    EXPECT_EQ(mediation->AppLovinMaxSdk().RetryLimit(), 1);
    EXPECT_EQ(mediation->AppLovinMaxSdk().FatalErrorLimit(), 7);
}

TEST_F(AdsManagerTest, TheManagerLeavesTheClientWhenItGoes) {
    Start();
    ASSERT_EQ(mediation->AppLovinMaxSdk().Listener(), manager.get());
    // Both owners have to let go: ApplicationServices here and the fixture's pointer next. Only
    // then does the destructor run and take the manager off the client as its listener.
    ApplicationServices::SetAds(nullptr);
    manager.reset();
    EXPECT_EQ(mediation->AppLovinMaxSdk().Listener(), nullptr);
    ads->Rewarded.Loaded.Invoke("test-rewarded", Sdk::AdInfo{});  // would reach the gone manager
}

TEST(AdsPlacements, NamesByPlacement) {
    EXPECT_STREQ(AdsManager::PlacementName(RewardedAdPlacement::PickupLevelUp), "pickup_level_up");
    EXPECT_STREQ(AdsManager::PlacementName(RewardedAdPlacement::BossChallengeKey), "boss_challenge_key");
    // The value 7 has no named placement, and it gives a fallback text instead of a null pointer.
    EXPECT_STREQ(AdsManager::PlacementName(static_cast<RewardedAdPlacement>(7)), "unknown");
}

}  // namespace
