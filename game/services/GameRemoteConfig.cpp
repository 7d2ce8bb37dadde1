/*
 * Answers typed reads in two steps: the remote configuration first, then a table of built-in
 * defaults. InitializeAsync has to finish before the reads, since it sets both the reference and
 * the table. Each getter checks HasKey, asks for its own type and falls through to Default when
 * either step gives nothing.
 */
#include "game/services/GameRemoteConfig.h"

#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/services/RemoteConfig.h"

Engine::Task<void> GameRemoteConfig::InitializeAsync(Engine::CancellationToken) {
    return InitializeInto(this, _life);
}

Engine::Task<void> GameRemoteConfig::InitializeInto(GameRemoteConfig* self, std::weak_ptr<int> life) {
    Engine::Task<BrelFramework::Fw::Context*> publishing = BrelFramework::Fw::Context::GetContextAsync();
    BrelFramework::Fw::Context* context = co_await publishing;
    // The object may be destroyed during the wait. _life goes with it, so self must not be touched
    // before this test.
    if (life.expired()) co_return;
    self->_remoteConfig = context ? context->GetRemoteConfig() : nullptr;
    BrelFramework::Fw::Dictionary<std::string, Boxed> defaults;
    defaults[EventLogParameterKey] = std::string(DefaultEventLogParameter);
    // The stored type must be the one the getter asks for: GetLong looks only for std::int64_t, so
    // a bool under this key would log an error and read as 0.
    defaults[InterstitialIntervalKey] = std::int64_t{90};
    defaults[InterstitialStartPlaySecondsKey] = std::int64_t{300};
    defaults[RewardBonusSecondsKey] = std::int64_t{30};
    defaults[AdLoadRetryLimitKey] = std::int64_t{5};
    defaults[PickupLevelUpAdEnabledKey] = false;
    // Set last and in one move, so IsInitialized turns true only with all six entries in place.
    self->_defaults = std::move(defaults);
}

bool GameRemoteConfig::IsReady() const {
    const BrelFramework::Fw::RemoteConfig* config = _remoteConfig.Get();
    return config && config->IsReady();
}

bool GameRemoteConfig::HasKey(const std::string& key) const {
    const BrelFramework::Fw::RemoteConfig* config = _remoteConfig.Get();
    return config && config->HasKey(key);
}

template <class T>
T GameRemoteConfig::Default(const std::string& key) const {
    if (_defaults) {
        const auto found = _defaults->find(key);
        if (found != _defaults->end())
            if (const T* value = std::get_if<T>(&found->second)) return *value;
    }
    Engine::Log::Error(_defaults ? "GameRemoteConfig: no default of that type for '" + key + "'"
                                 : "GameRemoteConfig: '" + key + "' read before the defaults were set up");
    return T{};
}

std::int64_t GameRemoteConfig::GetLong(const std::string& key) const {
    if (HasKey(key))
        if (const std::optional<std::int64_t> value = _remoteConfig->GetLong(key)) return *value;
    return Default<std::int64_t>(key);
}

bool GameRemoteConfig::GetBool(const std::string& key) const {
    if (HasKey(key))
        if (const std::optional<bool> value = _remoteConfig->GetBool(key)) return *value;
    return Default<bool>(key);
}

std::string GameRemoteConfig::GetString(const std::string& key) const {
    if (HasKey(key))
        if (std::optional<std::string> value = _remoteConfig->GetString(key)) return std::move(*value);
    return Default<std::string>(key);
}
