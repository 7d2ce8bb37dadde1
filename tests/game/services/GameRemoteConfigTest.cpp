/*
 * Checks how configuration values fetched as text become typed reads, and what a read gives when
 * no value was fetched. A test boots the services with a map of values or with a failing fetch,
 * then runs InitializeAsync to its end before it reads. The defaults are put in place during that
 * initialization, so an earlier read finds neither a value nor a default.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/async/Task.h"
#include "game/services/GameRemoteConfig.h"
#include "tests/game/services/AdServicesFixture.h"

using namespace Engine;

namespace {

class GameRemoteConfigTest : public Testing::AdServicesFixture {
protected:
    void Initialize(GameRemoteConfig& config) {
        Task<void> init = config.InitializeAsync();
        init.Start();
        host->RunUntil([&] { return init.IsCompleted(); }, 5);
        init.GetResult();
    }
};

// ReadAll fills this by position. The four integers would swap silently if the order here and
// there differed.
struct Reads {
    std::string tag;
    int interval, startPlay, bonus, retryLimit;
    bool pickupAd;
};

Reads ReadAll(const GameRemoteConfig& c) {
    return {c.GetEventLogParameter(),  c.GetInterstitialInterval(), c.GetInterstitialStartPlaySeconds(),
            c.GetRewardBonusSeconds(), c.GetAdLoadRetryLimit(),     c.IsPickupLevelUpAdEnabled()};
}

TEST_F(GameRemoteConfigTest, WithoutRemoteValuesEveryReadIsItsDefault) {
    Boot(std::nullopt);  // the fetch fails
    GameRemoteConfig config;
    EXPECT_FALSE(config.IsReady());
    EXPECT_FALSE(config.IsInitialized());
    Initialize(config);
    EXPECT_TRUE(config.IsReady()) << "the framework's start-up has ended, without values";
    const Reads r = ReadAll(config);
    EXPECT_EQ(r.tag, GameRemoteConfig::DefaultEventLogParameter);
    EXPECT_EQ(r.interval, 90);
    EXPECT_EQ(r.startPlay, 300);
    EXPECT_EQ(r.bonus, 30);
    EXPECT_EQ(r.retryLimit, 5);
    EXPECT_FALSE(r.pickupAd);
    // The six reads above fall back to defaults without logging, so the count stays at 1.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "only the failed fetch";
}

TEST_F(GameRemoteConfigTest, RemoteValuesWinAndAreReadAgainEachTime) {
    const std::map<std::string, std::string> remote = {
        {GameRemoteConfig::EventLogParameterKey, ""},               // an empty text is a value
        {GameRemoteConfig::InterstitialIntervalKey, "4294967386"},  // 2^32 + 90: its low 32 bits
        {GameRemoteConfig::RewardBonusSecondsKey, "-15"},
        {GameRemoteConfig::AdLoadRetryLimitKey, "3"},
        {GameRemoteConfig::PickupLevelUpAdEnabledKey, "true"},
    };
    Boot(remote);
    GameRemoteConfig config;
    Initialize(config);
    ASSERT_TRUE(config.IsReady());
    const Reads r = ReadAll(config);
    EXPECT_EQ(r.tag, "");
    // Narrowing to int drops 4294967296 and leaves 90; a clamp to the int range would have given
    // 2147483647.
    EXPECT_EQ(r.interval, 90);
    EXPECT_EQ(r.startPlay, 300) << "no remote value: the default";
    // Negative numbers pass through unchanged, so callers must be ready for them.
    EXPECT_EQ(r.bonus, -15);
    EXPECT_EQ(r.retryLimit, 3);
    EXPECT_TRUE(r.pickupAd);
    EXPECT_TRUE(config.HasKey(GameRemoteConfig::AdLoadRetryLimitKey));
    // HasKey is true only for a remote value; a key that has just a default does not count.
    EXPECT_FALSE(config.HasKey(GameRemoteConfig::InterstitialStartPlaySecondsKey));
}

TEST_F(GameRemoteConfigTest, AReadWithoutADefaultIsLoggedAndReadsEmpty) {
    Boot(std::nullopt);
    GameRemoteConfig config;
    EXPECT_EQ(config.GetInterstitialInterval(), 0) << "before the defaults are set up";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "before the defaults"));
    Initialize(config);
    EXPECT_EQ(config.GetLong("no_such_key"), 0);
    // Defaults keep their type: the interval has a numeric one, which is not converted to text, so
    // the string read comes back empty.
    EXPECT_EQ(config.GetString(GameRemoteConfig::InterstitialIntervalKey), "") << "a default of another type";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_key"));
}

}  // namespace
