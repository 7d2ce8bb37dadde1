#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/core/Dictionary.h"

namespace BrelFramework::Fw {
class RemoteConfig;
}

// The six values the game lets the remote configuration change, each with a built-in default that applies while
// the remote service has no value for it. Every read asks the framework's remote configuration again.
class GameRemoteConfig {
public:
    static constexpr const char* EventLogParameterKey = "event_log_parameter";
    static constexpr const char* InterstitialIntervalKey = "interstitial_interval_seconds";
    static constexpr const char* InterstitialStartPlaySecondsKey = "interstitial_start_play_seconds";
    static constexpr const char* RewardBonusSecondsKey = "reward_bonus_seconds";
    static constexpr const char* AdLoadRetryLimitKey = "ad_load_retry_limit";
    static constexpr const char* PickupLevelUpAdEnabledKey = "pickup_level_up_ad_enabled";
    static constexpr const char* DefaultEventLogParameter = "default";

    GameRemoteConfig() = default;
    GameRemoteConfig(const GameRemoteConfig&) = delete;
    GameRemoteConfig& operator=(const GameRemoteConfig&) = delete;

    // Waits for the boot context, takes its remote configuration and fills the defaults; it does not wait for
    // remote values. The token is not used.
    Engine::Task<void> InitializeAsync(Engine::CancellationToken token = {});
    // The framework's remote configuration has ended its start-up (with or without values).
    bool IsReady() const;
    // The defaults are in place, so reads may be made.
    bool IsInitialized() const { return _defaults.has_value(); }

    std::string GetEventLogParameter() const { return GetString(EventLogParameterKey); }
    int GetInterstitialInterval() const { return LowBits(GetLong(InterstitialIntervalKey)); }
    int GetInterstitialStartPlaySeconds() const { return LowBits(GetLong(InterstitialStartPlaySecondsKey)); }
    int GetRewardBonusSeconds() const { return LowBits(GetLong(RewardBonusSecondsKey)); }
    int GetAdLoadRetryLimit() const { return LowBits(GetLong(AdLoadRetryLimitKey)); }
    bool IsPickupLevelUpAdEnabled() const { return GetBool(PickupLevelUpAdEnabledKey); }

    bool HasKey(const std::string& key) const;
    // The remote value when there is one, else the default. A key without either is a mistake of the caller: it
    // is logged and reads as 0, false or the empty text.
    std::int64_t GetLong(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

private:
    using Boxed = std::variant<std::string, std::int64_t, bool>;
    static Engine::Task<void> InitializeInto(GameRemoteConfig* self, std::weak_ptr<int> life);
    // The integer's low 32 bits, as the remote value's narrowing keeps them.
    static int LowBits(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }
    template <class T>
    T Default(const std::string& key) const;

    Engine::Ref<BrelFramework::Fw::RemoteConfig> _remoteConfig;
    std::optional<BrelFramework::Fw::Dictionary<std::string, Boxed>> _defaults;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
