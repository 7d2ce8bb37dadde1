/*
 * Checks the analytics events built by the event log manager: their names, their parameters and
 * the order of these. Start boots the ad services with optional remote values and creates the
 * manager on the resulting mediation object; a test then logs an event and reads back what the
 * fixture recorded under that event's name. The remote tag depends on a second step,
 * SetUpRemoteConfig, which needs the booted services and publishes a finished config through
 * ApplicationServices. Without that step the events carry a fallback tag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"
#include "tests/game/services/AdServicesFixture.h"

using namespace Engine;
using Keys = EventLogManager::Keys;
using Strings = std::vector<std::string>;

namespace {

class EventLogManagerTest : public Testing::AdServicesFixture {
protected:
    // Called by each test and not by the constructor, because the remote values have to be known
    // at boot. A failed ASSERT here leaves just this helper, so the test body would go on with a
    // null eventLog.
    void Start(std::map<std::string, std::string> remote = {}) {
        BrelFramework::Fw::MediationManager* mediation = Boot(std::move(remote));
        ASSERT_NE(mediation, nullptr);
        eventLog = std::make_unique<EventLogManager>(mediation);
    }
    void SetUpRemoteConfig() {
        auto config = std::make_shared<GameRemoteConfig>();
        Task<void> init = config->InitializeAsync();
        init.Start();
        // The config is published only after its initialization has run, so events sent afterwards
        // find its values and defaults ready.
        host->RunUntil([&] { return init.IsCompleted(); }, 5);
        ApplicationServices::SetRemoteConfig(config);
    }
    // The parameters of the one event sent under that kind's name.
    Testing::Parameters Only(LogEventKind kind) {
        // A frame is run first so that the event has been handed over by the time the record is
        // read.
        Frames(1);
        const auto sent = Sent(EventLogManager::EventName(kind));
        EXPECT_EQ(sent.size(), 1u) << EventLogManager::EventName(kind);
        // The size check above does not stop the test, so an empty record must not reach back().
        // The empty parameters then make the caller's comparison fail in a readable way.
        return sent.empty() ? Testing::Parameters{} : sent.back();
    }

    // As a member of the derived fixture, the manager is destroyed before the base fixture it was
    // built on.
    std::unique_ptr<EventLogManager> eventLog;
};

TEST_F(EventLogManagerTest, LoginCarriesOnlyTheTwoCommonParameters) {
    Start();
    eventLog->LogLogin();
    const Testing::Parameters p = Only(LogEventKind::Login);
    // The whole list is compared, so an additional parameter would fail as well. Login is the
    // event without an app version.
    EXPECT_EQ(p, (Testing::Parameters{{Keys::Tag, EventLogManager::TagValue},
                                      {Keys::RemoteTag, EventLogManager::RemoteTagFallback}}))
        << "no game remote config yet: the fallback";
}

TEST_F(EventLogManagerTest, TheRemoteTagComesFromTheRemoteValuesOrTheirDefault) {
    const std::map<std::string, std::string> remote = {{GameRemoteConfig::EventLogParameterKey, "spring"}};
    Start(remote);
    // Created but not set up yet: the fallback stands in rather than a read without defaults.
    auto early = std::make_shared<GameRemoteConfig>();
    ApplicationServices::SetRemoteConfig(early);
    eventLog->LogLogin();
    EXPECT_EQ(ValueOf(Only(LogEventKind::Login), Keys::RemoteTag), EventLogManager::RemoteTagFallback);
    // The fallback is used quietly: an unprepared config is not reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The manager was created long before this config. That the next event carries "spring" shows
    // that the tag is looked up at each send and not stored at construction.
    SetUpRemoteConfig();
    eventLog->LogCardRankUp(7, 3, 120);
    const Testing::Parameters p = Only(LogEventKind::CardRankUp);
    // Numbers are sent as decimal text, in the order of the call: card 7, rank 3, experience 120.
    EXPECT_EQ(p, (Testing::Parameters{{Keys::Tag, EventLogManager::TagValue},
                                      {Keys::RemoteTag, "spring"},
                                      {Keys::CardId, "7"},
                                      {Keys::Rank, "3"},
                                      {Keys::Experience, "120"},
                                      {Keys::AppVersion, Application::Version()}}));
}

// One row per event: how to send it, the keys expected in order, and a selection of values. The
// name becomes part of the test's name, so it must be unique and contain only letters and digits.
struct KindCase {
    const char* name;
    LogEventKind kind;
    std::function<void(EventLogManager&)> send;
    Strings ownKeys;  // between the common pair and the app version
    // Only a sample; a key that is missing here is still checked for its place but not for its
    // value.
    std::map<std::string, std::string> values;
    // Found by GoogleTest through the argument's type, so a failure prints the row's name and not
    // the raw bytes of the struct.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one the fixture already has.
class EventLogKinds : public EventLogManagerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EventLogKinds, ParametersInOrderWithTheAppVersionLast) {
    const KindCase& c = GetParam();
    Start();
    SetUpRemoteConfig();
    c.send(*eventLog);
    const Testing::Parameters p = Only(c.kind);
    Strings expected{Keys::Tag, Keys::RemoteTag};
    expected.insert(expected.end(), c.ownKeys.begin(), c.ownKeys.end());
    expected.push_back(Keys::AppVersion);
    EXPECT_EQ(KeysOf(p), expected);
    // Start was given no remote values, so a config that is set up answers with its default, which
    // is a different case from the fallback without a config.
    EXPECT_EQ(ValueOf(p, Keys::RemoteTag), GameRemoteConfig::DefaultEventLogParameter);
    for (const auto& [key, value] : c.values) EXPECT_EQ(ValueOf(p, key), value) << key;
}

// The arguments are mostly distinct numbers, so a swapped pair would show in the values: the stage
// clear sends 2, 3 and 4 as area, stage and game-over count. An empty deck still sends its key,
// which keeps the parameter list the same for every call. The last row passes -1 and the largest
// 32-bit int to show that numbers go out as given, without clamping.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EventLogKinds,
    ::testing::Values(
        KindCase{"firstMerge",
                 LogEventKind::FirstMerge,
                 [](EventLogManager& e) { e.LogFirstMerge(1, 620, 410, 1); },
                 {Keys::TotalMergeCount, Keys::PlaySeconds, Keys::BattlePlaySeconds, Keys::BattleSpeedIndex},
                 {{Keys::PlaySeconds, "620"}, {Keys::BattleSpeedIndex, "1"}}},
        KindCase{"stageClear",
                 LogEventKind::StageClear2,
                 [](EventLogManager& e) { e.LogStageClear(2, 3, 4, 1000, 800, 0); },
                 {Keys::Area, Keys::Stage, Keys::GameOverCount, Keys::PlaySeconds, Keys::BattlePlaySeconds,
                  Keys::BattleSpeedIndex},
                 {{Keys::Area, "2"}, {Keys::Stage, "3"}, {Keys::GameOverCount, "4"}}},
        KindCase{"gameOverSortsTheDeck",
                 LogEventKind::GameOver2,
                 [](EventLogManager& e) {
                     // The deck goes out sorted by number with duplicates kept: {12, 3, 7, 3}
                     // becomes 3,3,7,12, where sorting as text would put 12 first. The triple 2,
                     // 1, 5 before it is the highest area, stage and wave.
                     e.LogGameOver(1, 2, 3, 2, 1, 5, {12, 3, 7, 3}, 4, 5, 6, 9, 100, 90, 1);
                 },
                 {Keys::Area, Keys::Stage, Keys::Wave, Keys::HighestArea, Keys::HighestStage, Keys::HighestWave,
                  Keys::DeckCardIds, Keys::HpLevel, Keys::DeckLevel, Keys::CarryOverLevel, Keys::GameOverCount,
                  Keys::PlaySeconds, Keys::BattlePlaySeconds, Keys::BattleSpeedIndex},
                 {{Keys::DeckCardIds, "3,3,7,12"}, {Keys::HighestWave, "5"}, {Keys::CarryOverLevel, "6"}}},
        KindCase{"bossChallengeWithAnEmptyDeck",
                 LogEventKind::BossChallenge,
                 [](EventLogManager& e) { e.LogBossChallenge(4, 10, 2, 350, {}, 1, 2, 3); },
                 {Keys::ChallengeLevel, Keys::BossChallengeCount, Keys::Result, Keys::CardTokens, Keys::DeckCardIds,
                  Keys::HpLevel, Keys::DeckLevel, Keys::CarryOverLevel},
                 {{Keys::DeckCardIds, ""}, {Keys::Result, "2"}}},
        KindCase{"interstitialMiss",
                 LogEventKind::AdInterstitialMiss,
                 [](EventLogManager& e) { e.LogAdInterstitialMiss(-1, 0, 2147483647); },
                 {Keys::PlaySeconds, Keys::BattlePlaySeconds, Keys::BattleSpeedIndex},
                 {{Keys::PlaySeconds, "-1"}, {Keys::BattleSpeedIndex, "2147483647"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventLogManagerTest, AnInterstitialFailurePutsTheAppVersionThird) {
    Start();
    // Only the code and the message are filled in; the network fields and the load info keep their
    // defaults and are sent all the same.
    eventLog->LogAdInterstitialFailed(Sdk::AdError{Sdk::AdErrorCode::NoFill, "No fill"});
    const Testing::Parameters p = Only(LogEventKind::AdInterstitialFailed);
    EXPECT_EQ(KeysOf(p), (Strings{Keys::Tag, Keys::RemoteTag, Keys::AppVersion, Keys::ErrorCode, Keys::ErrorMessage,
                                  Keys::NetworkErrorCode, Keys::NetworkErrorMessage, Keys::LoadFailureInfo}));
    // The ad error code is written as the enumerator's name, while the network code below is a
    // plain number.
    EXPECT_EQ(ValueOf(p, Keys::ErrorCode), "NoFill");
    EXPECT_EQ(ValueOf(p, Keys::ErrorMessage), "No fill");
    EXPECT_EQ(ValueOf(p, Keys::NetworkErrorCode), "0");
}

TEST_F(EventLogManagerTest, AdEventsCopyTheRevenueSetAndNameThePlacement) {
    Start();
    BrelFramework::Fw::StringDictionary revenue;
    // Nine entries go in and seven are expected in the event: "ad_platform" and "currency" are not
    // passed on. Each value carries its own key, so a value copied under the wrong key would be
    // noticed.
    for (const char* key : {"ad_platform", Keys::AdNetwork, Keys::AdUnitId, Keys::AdFormat, Keys::Revenue, "currency",
                            Keys::PlaySeconds, Keys::BattlePlaySeconds, Keys::BattleSpeedIndex})
        revenue[key] = std::string("v-") + key;
    eventLog->LogAdReward("auto_revive", revenue);
    const Testing::Parameters p = Only(LogEventKind::AdReward);
    EXPECT_EQ(KeysOf(p), (Strings{Keys::Tag, Keys::RemoteTag, Keys::AdNetwork, Keys::AdUnitId, Keys::AdFormat,
                                  Keys::Revenue, Keys::PlaySeconds, Keys::BattlePlaySeconds, Keys::BattleSpeedIndex,
                                  Keys::Placement, Keys::AppVersion}));
    EXPECT_EQ(ValueOf(p, Keys::Revenue), "v-revenue");
    // The placement comes from the first argument and not from the dictionary; it follows the
    // copied entries, just before the app version.
    EXPECT_EQ(ValueOf(p, Keys::Placement), "auto_revive");
    eventLog->LogAdInterstitial("interstitial", revenue);
    EXPECT_EQ(ValueOf(Only(LogEventKind::AdInterstitial), Keys::Placement), "interstitial");

    // A missing entry is refused with an exception instead of sending an event with a gap.
    revenue.erase(Keys::Revenue);
    EXPECT_THROW(eventLog->LogAdReward("auto_revive", revenue), std::invalid_argument) << "a caller's mistake";
}

TEST(EventLogNames, EveryKindHasItsOwnName) {
    std::vector<std::string> names;
    // Runs up to Count, so a kind added before it is covered at once and fails here until it has a
    // name. Names must differ because the tests, like any reader of the events, tell kinds apart
    // by name.
    for (int k = 0; k < static_cast<int>(LogEventKind::Count); ++k) {
        const std::string name = EventLogManager::EventName(static_cast<LogEventKind>(k));
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
        names.push_back(name);
    }
    // Count and negative values lie outside the kinds. They are answered with a text, not with
    // null or an exception, so the result can be used as a C string in any case.
    EXPECT_STREQ(EventLogManager::EventName(LogEventKind::Count), "");
    EXPECT_STREQ(EventLogManager::EventName(static_cast<LogEventKind>(-1)), "");
}

}  // namespace
