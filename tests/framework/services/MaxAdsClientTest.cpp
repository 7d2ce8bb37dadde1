/*
 * Runs the ad client against a local ads SDK with scripted load results and checks what reaches
 * the listener, analytics and attribution. The fixture registers the SDKs, Start initialises the
 * client and lets the first loads be answered, and the call log then tells which SDK calls were
 * made and in which frame. A failed full-screen load is retried after waits that double from 2 s
 * up to 64 s; past the retry limit the failure is reported and the next load needs a request.
 * Scripts and settings have to be in place before the first loads go out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/MaxAdsClient.h"
#include "support/AdsTestSupport.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

class MaxAdsClientTest : public Testing::FrameworkFixture {
protected:
    MaxAdsClientTest() {
        WriteProjectSettings({});
        presenter = std::make_shared<Sdk::HeadlessAdPresenter>(0.0);
        auto sdk = std::make_unique<Sdk::LocalAdsSdk>(Testing::QuickAds(), presenter);
        // Install receives the ownership, so the address is taken beforehand; the same goes for
        // the other two SDKs.
        ads = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
        auto analyticsSdk = std::make_unique<Sdk::LocalAnalyticsSdk>();
        analytics = analyticsSdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(analyticsSdk));
        auto attributionSdk = std::make_unique<Sdk::LocalAttributionSdk>();
        attribution = attributionSdk.get();
        Sdk::AttributionConfig config;
        config.AppToken = "test-app-token";
        attribution->Start(config);
        Sdk::SdkRegistry::Get().Install(std::move(attributionSdk));
    }

    // Initialised, with the first interstitial, rewarded ad and banner loaded (or failed as scripted).
    void Start() {
        client.InitializeSdk(true);
        Frames(2);
    }
    // Frames between successive interstitial load requests.
    std::vector<int> LoadGaps(const char* method) const {
        // The log mixes all kinds of calls, so the frames of one method are picked out first:
        // requests in frames 3, 124 and 365 give the gaps 121 and 241.
        std::vector<int> frames;
        for (const Sdk::SdkCall& c : ads->CallLog().Calls())
            if (c.Method == method) frames.push_back(c.Frame);
        std::vector<int> gaps;
        // Starting at 1 leaves the list empty when there was no request or a single one.
        for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
        return gaps;
    }

    std::shared_ptr<Sdk::HeadlessAdPresenter> presenter;
    Sdk::LocalAdsSdk* ads = nullptr;
    Sdk::LocalAnalyticsSdk* analytics = nullptr;
    Sdk::LocalAttributionSdk* attribution = nullptr;
    // Declared before the client and therefore destroyed after it, so the pointer given to
    // SetListener stays valid for the client's whole life.
    Testing::RecordingAdListener listener;
    MaxAdsClient client;
};

TEST_F(MaxAdsClientTest, RewardedRoundTripReachesTheListenerInOrder) {
    client.SetListener(&listener);
    Start();
    EXPECT_EQ(listener.calls,
              (Strings{"SdkInitialized true", "InterstitialLoaded", "RewardedAdLoaded", "BannerLoaded"}));
    EXPECT_EQ(ads->CallLog().Last("CreateBanner")->Args, (Strings{"test-banner", "7"})) << "bottom centre";
    // The log holds a fixed marker in place of the key, so the key's value does not appear in it.
    EXPECT_EQ(ads->CallLog().Last("SetSdkKey")->Args, (Strings{Sdk::SdkCallLog::Secret}));
    ASSERT_TRUE(client.IsRewardedAdReady());

    // Cleared so that the next comparison covers the show's own calls, from the revenue to the
    // reload.
    listener.calls.clear();
    client.ShowRewardedAd("revive");
    host->RunUntil([&] { return client.IsRewardedAdReady(); }, 300);
    EXPECT_EQ(listener.calls, (Strings{"AdRevenuePaid test-rewarded REWARDED", "RewardReceived 1", "RewardedAdHidden",
                                       "RewardedAdLoaded"}))
        << "the client loads the next one after the close";
    EXPECT_EQ(ads->CallLog().Last("Show:REWARDED")->Args, (Strings{"test-rewarded", "revive"}));

    // The revenue goes straight to analytics (with the amount as a number) and to attribution.
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].Name, "ad_impression");
    int numbers = 0;
    for (const auto& p : analytics->Events()[0].Parameters) numbers += p.IsNumber() ? 1 : 0;
    EXPECT_EQ(numbers, 1);
    ASSERT_EQ(attribution->AdRevenues().size(), 1u);
}

TEST_F(MaxAdsClientTest, AShowWithoutAReadyAdDoesNothing) {
    // Scripted before Start, because the first interstitial load goes out during initialisation.
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    client.SetListener(&listener);
    Start();
    ASSERT_FALSE(client.IsInterstitialReady());
    client.ShowInterstitial("stage_end");
    Frames(3);
    EXPECT_EQ(ads->CallLog().Count("Show:INTER"), 0);
}

TEST_F(MaxAdsClientTest, ListenerSetAfterInitialisationHearsTheResultAtOnce) {
    // The result arrives during Start, while no listener is set; the client keeps it and passes it
    // on inside SetListener, with no frame in between.
    ads->ScriptInitialization(false, {1, 0.0});
    Start();
    client.SetListener(&listener);
    EXPECT_EQ(listener.calls, (Strings{"SdkInitialized false"}));
    EXPECT_EQ(ads->CallLog().Count("Load:INTER"), 1) << "loads are asked for even after a failed initialisation";
    client.SetListener(nullptr);
    Frames(3);  // the failed loads find no listener
    EXPECT_EQ(listener.calls.size(), 1u);
}

// One retry scenario: the limit given to the client and the waits that follow from it. A limit of
// n allows n - 1 retries, and anything below 1 counts as 1, which leaves the list empty.
struct RetryCase {
    const char* name;
    int limit;
    std::vector<int> waits;  // seconds waited before each retry
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class MaxAdsClientRetryTest : public MaxAdsClientTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(MaxAdsClientRetryTest, FailedLoadsWaitTwoToTheAttemptUntilTheLimit) {
    const RetryCase& c = GetParam();
    // Twelve failures outlast the longest case: limit 8 uses eight loads up to its first final
    // failure and two more in the steps after it.
    for (int i = 0; i < 12; ++i)
        ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill, "No fill"));
    client.SetListener(&listener);
    client.InitializeSdk(true);
    // Set before any frame has run, so the first failure, which is answered in a later frame, is
    // already judged by this limit.
    client.SetRetryLimit(c.limit);
    auto countFinals = [&] {
        int n = 0;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test whatever code and flag follow.
        for (const std::string& call : listener.calls) n += call.rfind("InterstitialLoadFailed", 0) == 0 ? 1 : 0;
        return n;
    };
    // The longest case waits 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so 250 s at 60 frames a second
    // leaves room.
    host->RunUntil([&] { return countFinals() > 0; }, 60 * 250);

    // A load is answered one frame later; the wait counts from the frame after that.
    std::vector<int> expected;
    // A wait of 2 s gives 1 + 120 = 121 frames between two requests.
    for (int w : c.waits) expected.push_back(1 + 60 * w);
    EXPECT_EQ(LoadGaps("Load:INTER"), expected);
    EXPECT_EQ(countFinals(), 1);
    EXPECT_TRUE(std::find(listener.calls.begin(), listener.calls.end(), "InterstitialLoadFailed 204 fatal=false") !=
                listener.calls.end());

    // Past the limit the back-off goes on: a load asked for at once (as the ads manager does) waits out
    // 2^min(attempts, 6) seconds from the failure, loads asked for meanwhile are one, and each step is reported
    // as one final failure.
    const int limit = std::max(c.limit, 1);
    for (int step = 0; step < 2; ++step) {
        // Limit 5 waits 2^5 = 32 s and then 2^6 = 64 s; limit 8 is capped at the exponent 6 and
        // waits 64 s twice; limit 1 waits 2 s and then 4 s.
        const int held = 1 << std::min(limit + step, MaxAdsClient::MaxRetryExponent);
        const int loads = ads->CallLog().Count("Load:INTER");
        client.LoadInterstitial();
        client.LoadInterstitial();
        // Stops five frames short, for a 2 s wait at frame 115 of 120, to show that the load is
        // still held; the 20 frames allowed next must bring it.
        Frames(60 * held - 5);
        EXPECT_EQ(ads->CallLog().Count("Load:INTER"), loads) << "step " << step << " waits " << held << " s";
        host->RunUntil([&] { return countFinals() == 2 + step; }, 20);
        EXPECT_EQ(ads->CallLog().Count("Load:INTER"), loads + 1) << "step " << step;
        EXPECT_EQ(countFinals(), 2 + step) << "one final failure per step";
        EXPECT_EQ(listener.calls.back(), "InterstitialLoadFailed 204 fatal=false");
    }
    const int loads = ads->CallLog().Count("Load:INTER");
    // 70 s is longer than the longest wait of 64 s, so a retry left pending would have fired by
    // now.
    Frames(60 * 70);
    EXPECT_EQ(ads->CallLog().Count("Load:INTER"), loads) << "no load that nobody asked for";
}

// Limit 5 has four waits because its fifth failure is final. Limit 8 has seven: the sixth reaches
// 64 s and the seventh stays there. The case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Limits, MaxAdsClientRetryTest,
                         ::testing::Values(RetryCase{"limit5", 5, {2, 4, 8, 16}},
                                           RetryCase{"limit8", 8, {2, 4, 8, 16, 32, 64, 64}},
                                           RetryCase{"limit0MeansOne", 0, {}}, RetryCase{"negativeMeansOne", -3, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxAdsClientTest, RetryWaitsStandStillWhileGameTimeIsStopped) {
    // A single scripted failure: the first rewarded load fails and starts a 2 s wait.
    ads->ScriptLoad(Sdk::AdFormat::Rewarded, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    Start();
    Time::SetTimeScale(0.0f);
    // Frames worth ten seconds, five times the wait, bring no retry while the scaled clock stands
    // still.
    Frames(600);
    EXPECT_EQ(ads->CallLog().Count("Load:REWARDED"), 1);
    Time::SetTimeScale(1.0f);
    // 100 frames fall short of the 120 that the wait needs and 25 more pass it, so time counted
    // during the stop would show as an early retry.
    Frames(100);
    EXPECT_EQ(ads->CallLog().Count("Load:REWARDED"), 1);
    Frames(25);
    EXPECT_EQ(ads->CallLog().Count("Load:REWARDED"), 2) << "two seconds of game time";
}

TEST_F(MaxAdsClientTest, ALoadInBetweenResetsTheCountersSoTheNextFailureWaitsTwoSeconds) {
    // Used up in order: two failures wait 2 s and 4 s, the third load fills and resets the count,
    // then the reload after the show fails once and its retry fills.
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fill());
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fail(Sdk::AdErrorCode::NoFill));
    ads->ScriptLoad(Sdk::AdFormat::Interstitial, Sdk::AdLoadScript::Fill());
    Start();
    Frames(60 * 7);  // 2 s, then 4 s
    ASSERT_TRUE(client.IsInterstitialReady());
    client.ShowInterstitial("");
    host->RunUntil([&] { return client.IsInterstitialReady(); }, 60 * 10);
    const std::vector<int> gaps = LoadGaps("Load:INTER");
    // Five requests leave four gaps. The third runs from the fill to the reload after the close,
    // so it is no retry wait and is not compared.
    ASSERT_EQ(gaps.size(), 4u);
    EXPECT_EQ(gaps[0], 121);
    EXPECT_EQ(gaps[1], 241);
    EXPECT_EQ(gaps[3], 121) << "the reload after the close failed once: a first wait again";
}

// One failure scenario: the codes arrive in order and each has its expected flag. A load failure
// turns fatal when the count of network-type failures reaches fatalLimit, a display failure when
// the count goes past it.
struct FatalCase {
    const char* name;
    Sdk::AdFormat format;
    bool display;  // display failures instead of load failures
    int fatalLimit;
    std::vector<int> codes;
    std::vector<bool> fatal;  // the flag of each reported failure
    friend void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }
};

class MaxAdsClientFatalTest : public MaxAdsClientTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(MaxAdsClientFatalTest, NetworkTypeFailuresMakeTheFailureFatal) {
    const FatalCase& c = GetParam();
    // Every full-screen load failure is final, so each one reaches the listener.
    WriteProjectSettings({}, "", "", Json{{"maxSdkRetryLimit", 1}, {"maxSdkFatalErrorLimit", c.fatalLimit}});
    // Discards the settings object in use, so that the limits just written take effect.
    ProjectSettings::ResetInstance();
    // Load failures are queued in advance and used up one per load; display failures are raised by
    // hand in the loop below.
    if (!c.display)
        for (int code : c.codes) ads->ScriptLoad(c.format, Sdk::AdLoadScript::Fail(code));
    client.SetListener(&listener);
    Start();  // a load case's first failure comes here
    for (size_t i = 0; i < c.codes.size(); ++i) {
        if (c.display) {
            // As the SDK reports them: a load in between would reset the counts, so the ad stays loaded (its
            // reloads are ignored) and the failures come back to back.
            ads->EventsOf(c.format).DisplayFailed.Invoke(
                c.format == Sdk::AdFormat::Interstitial ? "test-interstitial" : "test-rewarded",
                Sdk::AdError{c.codes[i], "display"}, Sdk::AdInfo{});
        } else if (i > 0) {
            // A full-screen load past the limit waits out its back-off step first.
            const size_t heard = listener.calls.size();
            if (c.format == Sdk::AdFormat::Banner)
                client.CreateBanner(AdViewPosition::BottomCenter, "");
            else
                client.LoadInterstitial();
            // Ends at the first new report to the listener; 70 s covers the longest back-off step
            // of 64 s.
            host->RunUntil([&] { return listener.calls.size() > heard; }, 60 * 70);
        }
    }
    std::vector<bool> flags;
    for (const std::string& call : listener.calls)
        if (call.find("Failed") != std::string::npos) flags.push_back(call.find("fatal=true") != std::string::npos);
    // Comparing the whole lists also catches a report that is missing or comes twice.
    EXPECT_EQ(flags, c.fatal);
}

// In the interstitial load case the first code brings the count to 1, NoFill leaves it there and
// NoNetwork makes it 2, which reaches the limit. In the interstitial display case the count of 1
// equals the limit and is not fatal yet, while 2 is past it.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MaxAdsClientFatalTest,
    ::testing::Values(
        // The banner's first load fails at start-up, the others after each re-creation.
        FatalCase{"bannerLoadsFatalFromTheLimit",
                  Sdk::AdFormat::Banner,
                  false,
                  2,
                  {Sdk::AdErrorCode::NoNetwork, Sdk::AdErrorCode::NetworkTimeout, Sdk::AdErrorCode::NetworkError},
                  {false, true, true}},
        FatalCase{"noFillNeverCounts",
                  Sdk::AdFormat::Banner,
                  false,
                  1,
                  {Sdk::AdErrorCode::NoFill, Sdk::AdErrorCode::NoFill},
                  {false, false}},
        FatalCase{"interstitialLoadsFatalFromTheLimit",
                  Sdk::AdFormat::Interstitial,
                  false,
                  2,
                  {Sdk::AdErrorCode::DontKeepActivitiesEnabled, Sdk::AdErrorCode::NoFill, Sdk::AdErrorCode::NoNetwork},
                  {false, false, true}},
        FatalCase{"interstitialDisplaysFatalPastTheLimit",
                  Sdk::AdFormat::Interstitial,
                  true,
                  1,
                  {Sdk::AdErrorCode::NoNetwork, Sdk::AdErrorCode::NoNetwork},
                  {false, true}},
        FatalCase{"rewardedDisplaysFatalPastTheLimit",
                  Sdk::AdFormat::Rewarded,
                  true,
                  2,
                  {Sdk::AdErrorCode::NetworkError, Sdk::AdErrorCode::NetworkError, Sdk::AdErrorCode::NetworkError},
                  {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxAdsClientTest, ClicksReachTheListenerAndAnalytics) {
    client.SetListener(&listener);
    Start();
    client.ShowBanner();
    Frames(2);  // the banner's revenue
    // The load and revenue calls are dropped here, so that the exact comparison below sees the
    // click alone.
    listener.calls.clear();
    ASSERT_TRUE(ads->Click(Sdk::AdFormat::Banner, "test-banner"));
    Frames(1);
    EXPECT_EQ(listener.calls, (Strings{"AdClicked test-banner"}));
    // Stops the test on an empty list, where back() would be undefined.
    ASSERT_FALSE(analytics->Events().empty());
    EXPECT_EQ(analytics->Events().back().Name, "ad_click");
    EXPECT_EQ(analytics->Events().back().Parameters.size(), 4u);
}

TEST(MaxAdsClientErrors, NetworkTypeCodes) {
    for (int code : {-1000, -1001, -1009, -5602}) EXPECT_TRUE(MaxAdsClient::IsNetworkError(code)) << code;
    // -1002 lies between accepted codes, so this shows that single codes are matched and not a
    // range.
    for (int code : {204, -1, -8, -24, 0, -1002}) EXPECT_FALSE(MaxAdsClient::IsNetworkError(code)) << code;
}

}  // namespace
