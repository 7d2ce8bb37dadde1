/*
 * Checks what the local attribution and analytics SDKs keep in memory, write to their JSON-lines
 * files and answer through callbacks. Recorded entries are read straight back from the SDK object,
 * and the same calls are then looked up in the file through ReadLines. Requests such as the
 * dependency check answer on a later frame, so those tests advance with Frames before they look.
 * Several tests also search the file and the engine log for tokens and ids that must not appear
 * there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/RecordLimit.h"
#include "engine/sdk/SdkFixture.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class AttributionAnalyticsTest : public Testing::SdkFixture {
protected:
    // Parses one JSON document per line. A damaged line makes parse throw, which fails the test,
    // and an empty text gives an empty list.
    std::vector<nlohmann::json> ReadLines(const std::string& name) const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ReadData(name));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(AttributionAnalyticsTest, AttributionRecordsConfigEventsAndRevenueAndLogsNoToken) {
    LocalAttributionSdk sdk(LocalAttributionSettings{true, "attribution.jsonl"});
    AttributionEvent early("evtok1");
    // Sent before Start, so it is only warned about. It uses the same token as the later event,
    // and the count of one recorded event below shows that it was not kept for later.
    sdk.TrackEvent(early);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before start"));

    AttributionConfig config;
    config.AppToken = "app-token-secret";
    config.Environment = AttributionEnvironment::Sandbox;
    config.LogLevel = AttributionLogLevel::Suppress;
    config.ReadAdvertisingId = true;
    sdk.Start(config);
    ASSERT_TRUE(sdk.IsStarted());
    EXPECT_EQ(sdk.Config()->AppToken, "app-token-secret");
    EXPECT_EQ(sdk.Config()->LogLevel, AttributionLogLevel::Assert) << "Suppress needs AllowSuppressLogLevel";

    AttributionEvent event("evtok1");
    event.AddCallbackParameter("event_content", R"({"a":"1"})");
    event.AddCallbackParameter("b", "2");
    sdk.TrackEvent(event);
    sdk.TrackEvent(AttributionEvent(""));  // no token: dropped
    AttributionAdRevenue revenue;
    revenue.SetRevenue(0.0125, "USD");
    revenue.Network = "Local";
    revenue.AdUnit = "rw";
    revenue.Placement = "AutoRevive";
    sdk.TrackAdRevenue(revenue);

    ASSERT_EQ(sdk.Events().size(), 1u);
    EXPECT_EQ(sdk.Events()[0].Token, "evtok1");
    EXPECT_EQ(sdk.Events()[0].CallbackParameters, event.CallbackParameters);
    ASSERT_EQ(sdk.AdRevenues().size(), 1u);
    const auto& r = sdk.AdRevenues()[0];
    EXPECT_EQ(r.Source, AttributionAdRevenue::MediationSource);
    EXPECT_DOUBLE_EQ(r.Amount, 0.0125);
    EXPECT_EQ(r.Currency, "USD");
    EXPECT_EQ(r.Network + r.AdUnit + r.Placement, "LocalrwAutoRevive");

    const auto lines = ReadLines("attribution.jsonl");
    // One line each for the start, the accepted event and the ad revenue. The early event and the
    // one without a token leave no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["environment"], "sandbox");
    // Parameters are written as an array of pairs, which keeps the order in which they were added.
    // A value that is itself JSON text stays a string, hence the escaped quotes.
    EXPECT_EQ(lines[1]["callbackParameters"],
              nlohmann::json::parse(R"([["event_content","{\"a\":\"1\"}"],["b","2"]])"));
    EXPECT_EQ(lines[2]["amount"], 0.0125);
    const std::string text = ReadData("attribution.jsonl");
    EXPECT_EQ(text.find("app-token-secret"), std::string::npos);
    EXPECT_EQ(text.find("evtok1"), std::string::npos);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("app-token-secret"), std::string::npos);
}

// With default settings the SDK still accepts calls but creates no file, so the data folder stays
// empty.
TEST_F(AttributionAnalyticsTest, AttributionWritesNoLogUnlessAsked) {
    LocalAttributionSdk sdk;
    sdk.Start(AttributionConfig{"tok"});
    sdk.TrackEvent(AttributionEvent("e"));
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

struct StatusCase {
    DependencyStatus status;
    int frames;
};

class DependencyCases : public AttributionAnalyticsTest, public ::testing::WithParamInterface<StatusCase> {};

// The callback must come exactly on the scripted frame. With a delay of 4, for example, 6 frames
// run and the answer has to carry frame 4; the two spare frames let a late answer arrive and show
// its wrong number.
TEST_P(DependencyCases, DependencyCheckAnswersTheScriptedStatusAfterItsDelay) {
    LocalAnalyticsSdk sdk;
    sdk.ScriptDependencyCheck(GetParam().status, SdkDelay{GetParam().frames, 0.0});
    std::optional<DependencyStatus> got;
    // No real frame has this number, so it cannot be mistaken for an answer.
    int frame = -1;
    sdk.CheckAndFixDependencies([&](DependencyStatus s) {
        got = s;
        frame = Time::FrameCount();
    });
    Frames(GetParam().frames + 2);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, GetParam().status);
    EXPECT_EQ(frame, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Table, DependencyCases,
                         ::testing::Values(StatusCase{DependencyStatus::Available, 1},
                                           StatusCase{DependencyStatus::UnavailableUpdateRequired, 4},
                                           StatusCase{DependencyStatus::UnavailableOther, 30}));

TEST_F(AttributionAnalyticsTest, CancelledRequestsNeverAnswer) {
    LocalAnalyticsSdk sdk;
    bool answered = false;
    // The returned handle controls the request: cancelling it before the delay is over stops the
    // callback and ends the pending state.
    auto check = sdk.CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
    auto id = sdk.GetInstallationId([&](std::optional<std::string>) { answered = true; });
    EXPECT_TRUE(check.IsPending());
    check.Cancel();
    id.Cancel();
    Frames(5);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(check.IsPending());
}

// A game left running for hours sends events without end: the records keep their latest entries, in order.
TEST_F(AttributionAnalyticsTest, RecordsKeepTheirLatestEntriesOnly) {
    LocalAnalyticsSdk analytics;
    LocalAttributionSdk attribution;
    AttributionConfig config;
    config.AppToken = "app";
    attribution.Start(config);
    // Has to stay above RecordedEntryLimit, or nothing would be dropped and the checks below would
    // prove nothing.
    constexpr int kSent = 5000;
    for (int i = 0; i < kSent; ++i) {
        analytics.LogEvent("e" + std::to_string(i), {});
        attribution.TrackEvent(AttributionEvent("t" + std::to_string(i)));
        AttributionAdRevenue revenue;
        revenue.SetRevenue(i, "USD");
        attribution.TrackAdRevenue(revenue);
    }
    // The exact count is left open between half the limit and the limit, which allows old entries
    // to be dropped in blocks instead of one at a time.
    for (const size_t kept : {analytics.Events().size(), attribution.Events().size(), attribution.AdRevenues().size()})
        EXPECT_TRUE(kept > RecordedEntryLimit / 2 && kept <= RecordedEntryLimit) << kept;
    const size_t n = analytics.Events().size();
    // The kept entries must be the last n without a gap. If n were 1000, entry 0 would be "e4000"
    // and entry 999 "e4999".
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(analytics.Events()[i].Name, "e" + std::to_string(kSent - n + i));
    EXPECT_EQ(attribution.Events().back().Token, "t" + std::to_string(kSent - 1));
    EXPECT_EQ(attribution.AdRevenues().back().Amount, kSent - 1);
}

TEST_F(AttributionAnalyticsTest, AnalyticsRecordsEventsInOrderAndNeverLogsTheInstallationId) {
    LocalAnalyticsSettings settings;
    settings.WriteLog = true;
    LocalAnalyticsSdk sdk(settings);
    const std::string installationId = sdk.InstallationId();
    ASSERT_EQ(installationId.size(), 22u);

    std::optional<std::string> got;
    sdk.GetInstallationId([&](std::optional<std::string> id) { got = std::move(id); });
    Frames(1);
    EXPECT_EQ(got, installationId);
    sdk.LogEvent("login", {});
    sdk.LogEvent("ad_revenue", {AnalyticsParameter::Text("network", "Local"), AnalyticsParameter::Number("value", 0.5),
                                AnalyticsParameter::Text("installation", "not-the-id")});

    ASSERT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(sdk.Events()[0].Name, "login");
    EXPECT_TRUE(sdk.Events()[0].Parameters.empty());
    // One frame has run since the start of the test, and the entry carries the frame on which it
    // was logged.
    EXPECT_EQ(sdk.Events()[1].Frame, 1);
    EXPECT_TRUE(sdk.Events()[1].Parameters[1].IsNumber());

    const auto lines = ReadLines("sdk_analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "ad_revenue");
    EXPECT_EQ(lines[1]["parameters"],
              nlohmann::json::parse(R"([["network","Local"],["value",0.5],["installation","not-the-id"]])"));
    // The parameter named "installation" is written like any other. What must be absent is the
    // id's value, and asking for it left no line either.
    EXPECT_EQ(ReadData("sdk_analytics.jsonl").find(installationId), std::string::npos);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find(installationId), std::string::npos);

    sdk.ScriptInstallationIdFailure(true);
    // Filled beforehand, so that an empty value afterwards can only come from the callback
    // reporting the failure.
    got = "x";
    sdk.GetInstallationId([&](std::optional<std::string> id) { got = std::move(id); });
    Frames(1);
    EXPECT_FALSE(got);
}

}  // namespace
