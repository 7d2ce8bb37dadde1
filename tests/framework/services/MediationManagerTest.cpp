/*
 * Boots a mediation manager through the framework's boot scene and checks where its events go,
 * what waits for the player's consent, when the logs are written and how a failed or endless
 * start-up is handled. The fixture's constructor installs local analytics and attribution SDKs
 * that record what reaches them. Boot then adds an ads SDK if the test has not installed one,
 * writes the project settings, loads the boot scene and returns the manager of the published
 * context. A test that needs other consent or another ads SDK must therefore arrange it before
 * Boot. Start-up and logging go on over later frames, so tests advance them with Frames or
 * RunUntil and then read the recorded events.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/core/PlayerConsent.h"
#include "framework/core/SceneManager.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/MediationManager.h"
#include "support/AdsTestSupport.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Numeric parameters are left out, so a comparison with the result says nothing about them. The
// order of the recorded event is kept, and the expected lists rely on it.
Parameters StringParameters(const Sdk::RecordedAnalyticsEvent& event) {
    Parameters out;
    for (const Sdk::AnalyticsParameter& p : event.Parameters)
        if (!p.IsNumber()) out.emplace_back(p.Name, std::get<std::string>(p.Value));
    return out;
}

// The first match wins. An absent key gives a marker text instead of an empty one, so it cannot
// pass for an empty value, and std::stod throws on it.
std::string Find(const Parameters& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return "<missing>";
}

// Whole seconds, with the fraction cut off. Readings taken before and after a call bracket a time
// stored in between only if both bounds are inclusive.
std::int64_t NowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An ads SDK that refuses to start, so the mediation start-up fails halfway.
class RefusingAdsSdk : public Sdk::LocalAdsSdk {
public:
    // The exception's text matters: AFailedStartUpLetsTheBootGoOnAndSaysWhy looks for it in
    // StartupError and in the log.
    void InitializeSdk() override { throw std::runtime_error("the ads SDK refused to start"); }
};

// A mediation manager whose consent never answers, so its start-up never finishes.
class SilentMediationManager : public MediationManager {
public:
    // The base class's Initialize is not called, so nothing reports the start-up as done and the
    // boot has to run into its own time limit.
    void Initialize(Context*) override {}
};

// The SdkRegistry receives ownership of the SDKs; the fixture keeps plain pointers to them to
// script and inspect them.
class MediationManagerTest : public Testing::FrameworkFixture {
protected:
    MediationManagerTest() {
        FrameworkAssets::Register(Catalog());
        // Registered under its own key, so a test selects this manager by passing the key to Boot
        // in place of the default one.
        Catalog().AddTemplate("Managers/SilentMediation", [] {
            GameObject* go = GameObject::CreateTemplate("SilentMediation");
            go->AddComponent<SilentMediationManager>();
            return go;
        });
        // Named as the first scene in Boot's settings. Whether it is loaded shows if the boot has
        // got past the mediation start-up.
        Catalog().AddScene("Startup", [](Scene&) { GameObject::Create("StartupThing"); });
        Sdk::LocalAnalyticsSettings analyticsSettings;
        analyticsSettings.CheckDelay = {1, 0.0};
        auto analyticsSdk = std::make_unique<Sdk::LocalAnalyticsSdk>(analyticsSettings);
        // Taken before the move below, which leaves the unique_ptr empty.
        analytics = analyticsSdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(analyticsSdk));
        auto attributionSdk = std::make_unique<Sdk::LocalAttributionSdk>();
        attribution = attributionSdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(attributionSdk));
    }

    // Call this before Boot to choose the ads SDK. Boot installs the default only while `ads` is
    // still null.
    void InstallAds(std::unique_ptr<Sdk::LocalAdsSdk> sdk = std::make_unique<Sdk::LocalAdsSdk>(Testing::QuickAds())) {
        ads = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
    }

    // Loads the boot scene to completion, by which time the context must be published, but the
    // first scene and parts of the start-up still need frames afterwards. `extra` goes into the
    // project settings, and `mediationKey` picks the template the manager is built from. Returns
    // null if no context came up, so callers assert on the result before using it.
    MediationManager* Boot(const Json& extra = Json::object(),
                           std::string mediationKey = FrameworkAssets::MediationManagerKey) {
        if (!ads) InstallAds();
        WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::PerformanceMonitorKey,
                              FrameworkAssets::FirebaseAppKey, mediationKey},
                             "", "Startup", extra);
        Scene* boot = AssetSystem::Current().LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        AssetSystem::Current().MarkPersistent(boot);
        Context* context = Context::Instance();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // The check for null below covers the failure.
        EXPECT_NE(context, nullptr) << Context::BootError();
        return context ? context->GetMediationManager() : nullptr;
    }

    // The pointers refer to the SDK's own entries, so fetch the list again after running frames
    // instead of keeping it.
    std::vector<const Sdk::RecordedAnalyticsEvent*> Events(const std::string& name) const {
        std::vector<const Sdk::RecordedAnalyticsEvent*> out;
        for (const auto& e : analytics->Events())
            if (e.Name == name) out.push_back(&e);
        return out;
    }
    // Needs a published context, so it is valid after a successful Boot.
    bool StartupLoaded() const { return Context::Instance()->GetSceneManager()->IsLoaded("Startup"); }

    Sdk::LocalAnalyticsSdk* analytics = nullptr;
    Sdk::LocalAttributionSdk* attribution = nullptr;
    Sdk::LocalAdsSdk* ads = nullptr;
};

// Sends through both overloads of SendEvent for a row of target masks and counts what arrives at
// the two recording SDKs.
TEST_F(MediationManagerTest, SendEventRoutesByTheTargetBits) {
    // Maps the event name to the token that the attribution event must carry, checked at the end
    // of the test.
    MediationManager* mediation =
        Boot(Json{{"adjustEventTokens", {{"_kvpList", {{{"Key", "routed"}, {"Value", "tok-routed"}}}}}}});
    ASSERT_NE(mediation, nullptr);
    Frames(3);  // the analytics service is known to be available

    // The two numbers are the events expected at each service for one SendEvent call.
    struct Case {
        AnalyticsTarget targets;
        int analytics, attribution;
    };
    // The FirebaseApp bit leads to the analytics SDK and the Adjust bit to the attribution SDK,
    // alone or combined. The last row sets the bits 1, 4 and 16 together (21), which must reach
    // neither.
    const Case cases[] = {{AnalyticsTarget::All, 1, 1},
                          {AnalyticsTarget::FirebaseApp, 1, 0},
                          {AnalyticsTarget::Adjust, 0, 1},
                          {AnalyticsTarget::AppsFlyer, 0, 0},
                          {AnalyticsTarget::GameAnalytics, 0, 0},
                          {AnalyticsTarget::None, 0, 0},
                          {AnalyticsTarget::FirebaseApp | AnalyticsTarget::Adjust, 1, 1},
                          {static_cast<AnalyticsTarget>(1 | 4 | 16), 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.targets));
        // The recordings pile up over the cases, so each case is judged by the growth since this
        // point and not by the totals.
        const size_t analyticsBefore = Events("routed").size();
        const size_t attributionBefore = attribution->Events().size();
        // Built anew for every case, since the call moves it away.
        StringDictionary parameters;
        parameters["a"] = "1";
        mediation->SendEvent("routed", std::move(parameters), c.targets);
        mediation->SendEvent("routed", "k", "v", c.targets);
        Frames(1);
        // Two sends per case: an expected 1 means two new events, an expected 0 means none.
        EXPECT_EQ(Events("routed").size() - analyticsBefore, 2u * c.analytics);
        EXPECT_EQ(attribution->Events().size() - attributionBefore, 2u * c.attribution);
    }
    // The oldest recordings come from the first case and its dictionary overload. Analytics
    // receives the entry as a parameter of its own, while attribution gets the whole dictionary as
    // one JSON text under event_content.
    const Sdk::RecordedAnalyticsEvent* first = Events("routed").front();
    EXPECT_EQ(StringParameters(*first), (Parameters{{"a", "1"}}));
    const Sdk::AttributionEvent& tracked = attribution->Events().front();
    EXPECT_EQ(tracked.Token, "tok-routed");
    EXPECT_EQ(tracked.CallbackParameters, (Parameters{{"event_content", R"({"a":"1"})"}}));
}

// Until the player agrees, the start-up finishes without starting the attribution and ads SDKs, and events are
// held; the agreement starts both (its answer is the ads' consent) and the held events follow in order.
TEST_F(MediationManagerTest, NothingReachesTheServicesBeforeThePlayerAgrees) {
    // Has to precede Boot, because the start-up begins while the boot scene loads.
    PlayerConsent::Current().SetGranted(false);
    MediationManager* mediation =
        Boot(Json{{"adjustEventTokens", {{"_kvpList", {{{"Key", "early"}, {"Value", "tok-early"}}}}}}});
    ASSERT_NE(mediation, nullptr);
    // One event per overload, with the values 1 and 2, so that the order in which they are
    // released can be checked.
    mediation->SendEvent("early", "k", "1", AnalyticsTarget::All);
    StringDictionary parameters;
    parameters["k"] = "2";
    mediation->SendEvent("early", std::move(parameters), AnalyticsTarget::All);
    // 31 s at 60 frames a second, one second past the 30 s log interval. A performance record has
    // fallen due by then and must be held back as well.
    Frames(60 * 31);
    EXPECT_TRUE(mediation->IsExistsCMPRequest()) << "the boot goes on to the agreement";
    EXPECT_FALSE(attribution->IsStarted());
    EXPECT_EQ(ads->CallLog().Count("InitializeSdk"), 0);
    EXPECT_TRUE(analytics->Events().empty()) << "no start log, no performance record, no event";
    EXPECT_TRUE(attribution->Events().empty());

    PlayerConsent::Current().SetGranted(true);
    Frames(4);
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_EQ(ads->CallLog().Count("InitializeSdk"), 1);
    EXPECT_TRUE(mediation->AppLovinMaxSdk().ConsentGranted());
    const auto early = Events("early");
    ASSERT_EQ(early.size(), 2u);
    EXPECT_EQ(StringParameters(*early[0]), (Parameters{{"k", "1"}}));
    EXPECT_EQ(StringParameters(*early[1]), (Parameters{{"k", "2"}}));
    EXPECT_EQ(attribution->Events().size(), 2u) << "the wrapper had its settings when they arrived";
    EXPECT_EQ(Events(MediationManager::StartLogEvent).size(), 1u);
    EXPECT_EQ(Events(MediationManager::PerformanceLogEvent).size(), 1u) << "the record of the first interval";
}

// With logging off, Boot returns with the flag already set, so the first checks need no frames.
TEST_F(MediationManagerTest, WithoutLoggingThereIsNoStartOrPeriodicLogAndTheFlagIsUpAtOnce) {
    MediationManager* mediation = Boot(Json{{"enabledLog", false}});
    ASSERT_NE(mediation, nullptr);
    EXPECT_TRUE(mediation->IsExistsCMPRequest()) << "set inside Initialize, right after the ads SDK was asked";
    EXPECT_EQ(ads->CallLog().Count("InitializeSdk"), 1);
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(attribution->Config().has_value());
    EXPECT_EQ(attribution->Config()->AppToken, "test-app-token");
    // 100 s would hold three records at the default interval of 30 s, so their absence is no
    // matter of timing.
    Frames(60 * 100);
    EXPECT_TRUE(Events(MediationManager::StartLogEvent).empty());
    EXPECT_TRUE(Events(MediationManager::PerformanceLogEvent).empty());
}

// Follows the records over five intervals: three at normal speed, one delayed by stopped game time
// and one rewritten by a callback.
TEST_F(MediationManagerTest, StartLogAndPeriodicRecordsFollowGameTime) {
    MediationManager* mediation = Boot();
    ASSERT_NE(mediation, nullptr);
    EXPECT_FALSE(mediation->IsExistsCMPRequest()) << "the periodic log starts once the context is published";
    ASSERT_TRUE(host->RunUntil([&] { return mediation->IsExistsCMPRequest(); }, 5));
    // Read in the frame in which the flag was seen to rise; the expected times of the records
    // count from here.
    const double started = Time::TimeAsDouble();
    Frames(2);
    const auto starts = Events(MediationManager::StartLogEvent);
    ASSERT_EQ(starts.size(), 1u);
    const Parameters startParams = StringParameters(*starts[0]);
    // Counts text parameters, because StringParameters drops the numeric ones.
    EXPECT_EQ(startParams.size(), 3u);
    EXPECT_EQ(Find(startParams, MediationManager::BuildEnvironmentKey), "Production");
    EXPECT_EQ(Find(startParams, MediationManager::SystemMemoryKey), std::to_string(Application::SystemMemorySize()));

    // Fetches the events afresh on each call. `at` throws if record `i` has not been written yet,
    // and stod throws if it has no start time.
    auto recordTime = [&](size_t i) {
        return std::stod(Find(StringParameters(*Events(MediationManager::PerformanceLogEvent).at(i)),
                              MediationManager::TimeSinceStartKey));
    };
    auto records = [&] { return Events(MediationManager::PerformanceLogEvent).size(); };
    // With the two frames run above this makes 1792 frames, about 29.87 s after the start, just
    // short of the first record.
    Frames(60 * 30 - 10);
    EXPECT_EQ(records(), 0u) << "the first record comes one full interval after start-up";
    // The third record is due 90 s after the start, about 60.1 s from here, so 61 s of frames
    // leave some room.
    ASSERT_TRUE(host->RunUntil([&] { return records() == 3; }, 60 * 61));
    // Due at 30, 60 and 90 s after `started`. The tolerance of 0.05 s is three frames.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(recordTime(i), started + 30.0 * (i + 1), 0.05) << i;
    const Parameters record = StringParameters(*Events(MediationManager::PerformanceLogEvent)[0]);
    EXPECT_NE(Find(record, "fps"), "<missing>") << "the performance monitor's figures come first";
    EXPECT_EQ(Find(record, MediationManager::StartUnixTimeKey), std::to_string(mediation->StartUnixTime()));

    // Stopped game time holds the next record back; it still comes after 30 s of game time.
    Time::SetTimeScale(0.0f);
    // 40 s of frames are longer than an interval, so a timer that ignored the time scale would
    // have written a fourth record.
    Frames(60 * 40);
    EXPECT_EQ(records(), 3u);
    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(host->RunUntil([&] { return records() == 4; }, 60 * 31));
    // The recorded time is game time too: the 40 s of stopped frames do not show in the difference
    // between the records.
    EXPECT_NEAR(recordTime(3), recordTime(2) + 30.0, 0.05);

    // A custom callback's dictionary is what goes out.
    mediation->SetScheduleCustomCallback([](const StringDictionary&) {
        StringDictionary replaced;
        replaced["custom"] = "yes";
        return replaced;
    });
    ASSERT_TRUE(host->RunUntil([&] { return records() == 5; }, 60 * 31));
    // The fifth record holds the callback's entry and no other text parameter, so the usual
    // figures are replaced and not merged.
    EXPECT_EQ(StringParameters(*Events(MediationManager::PerformanceLogEvent)[4]), (Parameters{{"custom", "yes"}}));
}

// Pause and focus reports feed one paused state. Going into it changes no clock; leaving it sets a
// new start time and resume time, once per pause.
TEST_F(MediationManagerTest, PauseAndResumeRestartTheRunClockOnce) {
    MediationManager* mediation = Boot(Json{{"enabledLog", false}});
    ASSERT_NE(mediation, nullptr);
    const std::int64_t firstStart = mediation->StartUnixTime();
    EXPECT_GT(firstStart, 0);
    // Zero stands for a run that has not been resumed yet.
    EXPECT_FLOAT_EQ(mediation->ResumeTime(), 0.0f);
    Frames(120);

    runtime->NotifyApplicationPause(true);
    runtime->NotifyApplicationFocus(false);  // a second pause report changes nothing
    EXPECT_TRUE(mediation->IsPaused());
    EXPECT_EQ(mediation->StartUnixTime(), firstStart);
    EXPECT_FLOAT_EQ(mediation->ResumeTime(), 0.0f);
    Frames(60);

    const std::int64_t before = NowUnix();
    runtime->NotifyApplicationFocus(true);
    const std::int64_t after = NowUnix();
    // No frame runs between the focus report and this reading, so the stored resume time must
    // equal it.
    const float resumedAt = Time::TimeSinceStart();
    EXPECT_FALSE(mediation->IsPaused());
    EXPECT_FLOAT_EQ(mediation->ResumeTime(), resumedAt);
    EXPECT_GE(mediation->StartUnixTime(), before);
    EXPECT_LE(mediation->StartUnixTime(), after);
    // Lets a second pass, so that a resume counted twice would show up as a later resume time.
    Frames(60);
    runtime->NotifyApplicationPause(false);  // the same resume through the other callback
    EXPECT_FLOAT_EQ(mediation->ResumeTime(), resumedAt) << "counted once";
}

// After a resume, a record's two clocks differ by exactly the resume time: with a resume at 5 s, a
// record at 6 s would carry 6 s since the start and 1 s since the resume.
TEST_F(MediationManagerTest, ResumeRestartsTheSecondsSinceResumeOfTheRecords) {
    MediationManager* mediation = Boot(Json{{"logIntervalSeconds", 2.0}});
    ASSERT_NE(mediation, nullptr);
    Frames(60 * 5);
    // Both calls fall in the same frame, so the pause itself takes no game time.
    mediation->SetPaused(true);
    mediation->SetPaused(false);
    const size_t before = Events(MediationManager::PerformanceLogEvent).size();
    // 200 frames are about 3.3 s, more than one interval of 2 s. For the same reason the next
    // record comes less than 2.1 s after the resume.
    ASSERT_TRUE(host->RunUntil([&] { return Events(MediationManager::PerformanceLogEvent).size() > before; }, 200));
    const Parameters record = StringParameters(*Events(MediationManager::PerformanceLogEvent).back());
    const double sinceResume = std::stod(Find(record, MediationManager::TimeSinceResumeKey));
    const double sinceStart = std::stod(Find(record, MediationManager::TimeSinceStartKey));
    EXPECT_LT(sinceResume, 2.1);
    EXPECT_NEAR(sinceStart - sinceResume, mediation->ResumeTime(), 1e-3);
}

// The failure is logged as an error and as a warning and kept in StartupError. The first scene
// still loads, but the flag stays down and no start log is sent.
TEST_F(MediationManagerTest, AFailedStartUpLetsTheBootGoOnAndSaysWhy) {
    InstallAds(std::make_unique<RefusingAdsSdk>());
    MediationManager* mediation = Boot();
    ASSERT_NE(mediation, nullptr);
    Frames(3);
    EXPECT_FALSE(mediation->IsExistsCMPRequest());
    EXPECT_EQ(mediation->StartupError(), "the ads SDK refused to start");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the ads SDK refused to start")) << "the routine's own fault";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the ads SDK refused to start"));
    EXPECT_TRUE(StartupLoaded());
    EXPECT_TRUE(Events(MediationManager::StartLogEvent).empty());
}

TEST_F(MediationManagerTest, AStartUpThatNeverAnswersTimesOut) {
    Boot(Json::object(), "Managers/SilentMediation");
    // 9 s lies before the boot's limit of 10 s, and the 2 s further down take it to 11 s.
    Frames(60 * 9);
    EXPECT_FALSE(StartupLoaded()) << "the boot waits for the start-up first";
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "has not finished"));
    Frames(60 * 2);
    EXPECT_TRUE(StartupLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has not finished after 10 s"));
}

// RunUntil stops at the first frame that shows the scene loaded, so the flag must already be up
// then. Ten frames are far below the 10 s limit, which rules out that the boot merely gave up
// waiting.
TEST_F(MediationManagerTest, TheBootWaitsForTheStartUpBeforeTheFirstScene) {
    MediationManager* mediation = Boot();
    ASSERT_NE(mediation, nullptr);
    ASSERT_TRUE(host->RunUntil([&] { return StartupLoaded(); }, 10));
    EXPECT_TRUE(mediation->IsExistsCMPRequest());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "mediation"));
}

}  // namespace
