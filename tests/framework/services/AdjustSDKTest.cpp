/*
 * Checks what the analytics wrapper hands to the attribution SDK, using a local SDK that records
 * its start configuration, events and ad revenues. Init passes the settings on and starts the SDK;
 * SendEvent then looks up the event's token and forwards the parameters either as one JSON text or
 * as separate columns. The JSON writer is tested on its own with a table of texts. Each test
 * installs a new recording SDK in the registry and reads the results from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/services/AdjustSDK.h"
#include "support/EngineFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Entries go in one by one in the order given, which matters because the JSON and column checks
// expect that same order back.
StringDictionary Dict(const Parameters& entries) {
    StringDictionary d;
    for (const auto& [k, v] : entries) d[k] = v;
    return d;
}

class AdjustSDKTest : public Testing::EngineFixture {
protected:
    // The raw pointer is taken before the move, because afterwards the registry owns the SDK and
    // the local pointer is empty.
    AdjustSDKTest() {
        auto sdk = std::make_unique<Sdk::LocalAttributionSdk>();
        attribution = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
    }
    // Only level_up and login have tokens, so any other event name serves as one without a token.
    static AdjustSDKSettings Settings(bool columnSeparate,
                                      AdjustSDKSettings::LogLevel level = AdjustSDKSettings::LogLevel::Info) {
        BrelFramework::Lumo::SerializedDictionary<std::string> tokens;
        tokens["level_up"] = "tok-level";
        tokens["login"] = "tok-login";
        return AdjustSDKSettings("app-secret", level, columnSeparate, true, std::move(tokens));
    }

    Sdk::LocalAttributionSdk* attribution = nullptr;
    AdjustSDK adjust;
};

struct JsonCase {
    const char* name;
    Parameters entries;
    const char* json;
    // Makes a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }
};

class DictionaryToJsonCases : public ::testing::TestWithParam<JsonCase> {};

// Checks each case twice: the exact text, and then the values after parsing. The size check shows
// that no entry was lost or split, so the keys within one case have to be distinct.
TEST_P(DictionaryToJsonCases, GivesValidJsonWithEveryTextIntact) {
    const JsonCase& c = GetParam();
    const std::string json = AdjustSDK::DictionaryToJson(Dict(c.entries));
    EXPECT_EQ(json, c.json);
    Json parsed;
    ASSERT_TRUE(ParseJson(json, parsed).IsOk()) << json;
    ASSERT_EQ(parsed.size(), c.entries.size());
    for (const auto& [key, value] : c.entries) EXPECT_EQ(parsed.at(key).get<std::string>(), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryToJsonCases,
    ::testing::Values(JsonCase{"empty", {}, "{}"}, JsonCase{"one", {{"level", "3"}}, R"({"level":"3"})"},
                      JsonCase{"in_order", {{"b", "2"}, {"a", "1"}}, R"({"b":"2","a":"1"})"},
                      JsonCase{
                          "plain_text_as_is", {{"name", "Café / 10% {x} 'q'"}}, R"({"name":"Café / 10% {x} 'q'"})"},
                      JsonCase{"quote", {{"say", R"(he said "hi")"}}, R"({"say":"he said \"hi\""})"},
                      JsonCase{"injection", {{"a", R"(1","admin":"yes)"}}, R"({"a":"1\",\"admin\":\"yes"})"},
                      JsonCase{"backslash", {{"path", R"(C:\dir\)"}}, R"({"path":"C:\\dir\\"})"},
                      JsonCase{"controls", {{"t", "a\nb\tc\x01"}}, R"({"t":"a\nb\tc\u0001"})"},
                      JsonCase{"escaped_key", {{"k\"\\", "v"}}, R"({"k\"\\":"v"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdjustSDKTest, InitStartsInProductionAtInfoWithoutLoggingTheToken) {
    // Verbose is passed on purpose: the configuration below must still say Info.
    adjust.Init(Settings(false, AdjustSDKSettings::LogLevel::Verbose));
    ASSERT_TRUE(attribution->IsStarted());
    const Sdk::AttributionConfig& config = *attribution->Config();
    EXPECT_EQ(config.AppToken, "app-secret");
    EXPECT_EQ(config.LogLevel, Sdk::AttributionLogLevel::Info) << "whatever the settings hold";
    EXPECT_EQ(config.Environment, Sdk::AttributionEnvironment::Production);
    EXPECT_FALSE(config.AllowSuppressLogLevel);
    EXPECT_TRUE(config.LaunchDeferredDeeplink && config.AdServicesAttribution && config.ReadAdvertisingId &&
                config.StoreNetworkAttribution);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdjustSDK.Init(): Start"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdjustSDK.Init(): production, Info"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdjustSDK.Init(): End"));
    // Looks through each log entry, not just those of Init, so a new message that includes the app
    // token fails here.
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.message.find("app-secret"), std::string::npos) << e.message;
}

// The same events are sent under both settings. Without column separation the pairs travel as JSON
// in the single parameter event_content; with it, each pair becomes a parameter of its own. The
// overload with one key and one value follows the same rule.
TEST_F(AdjustSDKTest, EventsWithATokenGoOutAsOneJsonParameterOrAsColumns) {
    adjust.Init(Settings(false));
    adjust.SendEvent("level_up", Dict({{"a", "1"}, {"b", "2"}}));
    adjust.SendEvent("login", "user", "u\"1");
    adjust.Init(Settings(true));  // the last Init wins
    adjust.SendEvent("level_up", Dict({{"a", "1"}, {"b", "2"}}));
    adjust.SendEvent("login", "user", "u1");

    const auto& events = attribution->Events();
    // Both rounds land in the same recorder, so the first two events are in JSON form and the last
    // two in columns.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Token, "tok-level");
    EXPECT_EQ(events[0].CallbackParameters, (Parameters{{"event_content", R"({"a":"1","b":"2"})"}}));
    EXPECT_EQ(events[1].Token, "tok-login");
    EXPECT_EQ(events[1].CallbackParameters, (Parameters{{"event_content", R"({"user":"u\"1"})"}}));
    EXPECT_EQ(events[2].CallbackParameters, (Parameters{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(events[3].CallbackParameters, (Parameters{{"user", "u1"}}));
}

TEST_F(AdjustSDKTest, EventsWithoutATokenAreDropped) {
    // No Init has run yet, so even an event that has a token in the settings is refused, with one
    // error per call.
    adjust.SendEvent("login", "k", "v");
    adjust.SendEvent("login", StringDictionary{});
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "before Init, each event reports the missing settings";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdjustSDK: Settings is null."));

    adjust.Init(Settings(false));
    // Init writes log lines of its own, which would spoil the count of zero below.
    log.Clear();
    adjust.SendEvent("unknown", "k", "v");
    adjust.SendEvent("unknown", Dict({{"k", "v"}}));
    EXPECT_EQ(log.Entries().size(), 0u) << "an event without a token is dropped silently";
    // An empty name is reported as an error, unlike an unknown one, which is dropped without a log
    // line.
    adjust.SendEvent("", "k", "v");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdjustSDK: eventName is null or empty."));
    EXPECT_TRUE(attribution->Events().empty());

    // Starts with a leftover value to show that a failed lookup overwrites it, so a caller cannot
    // go on with an earlier token.
    std::string token = "stale";
    EXPECT_FALSE(AdjustSDK::TryGetToken("unknown", token));
    EXPECT_EQ(token, "");
    // The lookup is static, yet it finds the tokens given to adjust.Init, so the settings are
    // shared beyond that one instance.
    EXPECT_TRUE(AdjustSDK::TryGetToken("login", token));
    EXPECT_EQ(token, "tok-login");
}

TEST_F(AdjustSDKTest, AdRevenueIsReportedInDollars) {
    adjust.Init(Settings(false));
    Sdk::AdInfo info;
    info.AdUnitId = "unit-1";
    info.NetworkName = "net";
    info.AdFormat = "REWARDED";
    info.Placement = "AutoRevive";
    info.Revenue = 0.0125;
    // The amount is passed on unscaled, and the currency is set by the wrapper, as the ad info
    // filled in here names none. Network, ad unit and placement are copied across.
    AdjustSDK::TrackAdRevenue(info);
    ASSERT_EQ(attribution->AdRevenues().size(), 1u);
    const Sdk::AttributionAdRevenue& revenue = attribution->AdRevenues()[0];
    EXPECT_EQ(revenue.Source, Sdk::AttributionAdRevenue::MediationSource);
    EXPECT_DOUBLE_EQ(revenue.Amount, 0.0125);
    EXPECT_EQ(revenue.Currency, "USD");
    EXPECT_EQ(revenue.Network, "net");
    EXPECT_EQ(revenue.AdUnit, "unit-1");
    EXPECT_EQ(revenue.Placement, "AutoRevive");
}

}  // namespace
