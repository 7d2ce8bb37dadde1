#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/sdk/IRemoteConfigSdk.h"
#include "framework/core/ManagerBase.h"

namespace BrelFramework::Fw {

class FirebaseApp;

enum class RemoteConfigState : int { None = 0, Initialized = 1, InitializeFailed = 2 };

// The remote configuration service: at start-up, once the analytics service is known to be available, it
// fetches the server's values (always asking the server), activates them and follows real-time updates. Until
// then, and for good after a failed start-up, every lookup answers empty.
class RemoteConfig : public ManagerBase {
public:
    RemoteConfig() = default;
    RemoteConfig(const RemoteConfig& other) : ManagerBase(other) {}

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<RemoteConfig>(); }
    // Starts the start-up without waiting for it.
    void Initialize(Context* context) override;
    void OnDestroy() override;

    // The start-up has ended, with or without success.
    bool IsReady() const { return _state != RemoteConfigState::None; }
    bool IsInitialized() const { return _state == RemoteConfigState::Initialized; }
    bool IsValid() const { return _instance != nullptr; }
    RemoteConfigState State() const { return _state; }

    bool HasKey(const std::string& key) const;
    std::optional<bool> GetBool(const std::string& key) const;
    std::optional<std::int64_t> GetLong(const std::string& key) const;
    std::optional<double> GetDouble(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<std::vector<std::uint8_t>> GetByteArray(const std::string& key) const;

    // Of the last failed fetch: 0 and the empty text until one fails.
    int GetErrorCode() const { return _errorCode; }
    const std::string& GetErrorMessage() const { return _errorMessage; }

    // Fetches again and activates, when the start-up succeeded; returns at once.
    void UpdateRemoteConfigAsync();

private:
    static Engine::Task<void> StartAsync(Engine::Ref<RemoteConfig> self, Context* context);
    static Engine::Task<void> FetchAsync(Engine::Ref<RemoteConfig> self);
    static Engine::Task<void> RefetchAsync(Engine::Ref<RemoteConfig> self);
    void OnConfigUpdated(const Engine::Sdk::RemoteConfigUpdate& update);

    Engine::Ref<FirebaseApp> _firebaseApp;
    // Set only after a successful fetch and activation.
    Engine::Sdk::IRemoteConfigSdk* _instance = nullptr;
    int _errorCode = 0;
    std::string _errorMessage;
    RemoteConfigState _state = RemoteConfigState::None;
    int _updateSubscription = 0;
};

}  // namespace BrelFramework::Fw
