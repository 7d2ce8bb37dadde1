#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/IRemoteConfigSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkDispatcher.h"

namespace Engine::Sdk {

struct LocalRemoteConfigSettings {
    // What the "server" serves, before the local file.
    std::map<std::string, std::string> BuiltInValues;
    // An optional JSON object in the data folder whose members override the built-in values (read at each fetch
    // that asks the server, so it can be edited while the game runs).
    std::string FileName = "remote_config.json";
    SdkDelay FetchDelay{2, 0.3};
    SdkDelay ActivateDelay{1, 0.0};
    SdkDelay UpdateDelay{1, 0.0};
};

// The remote configuration service on the desktop and in tests.
class LocalRemoteConfigSdk : public IRemoteConfigSdk {
public:
    explicit LocalRemoteConfigSdk(LocalRemoteConfigSettings settings = {});

    SdkOperation Fetch(double cacheExpirationSeconds,
                       std::function<void(const std::optional<RemoteConfigError>&)> done) override;
    SdkOperation Activate(std::function<void(bool)> done) override;
    std::vector<std::string> Keys() const override;
    RemoteConfigValue GetValue(const std::string& key) const override;

    // ---- test driver
    // The next fetch that asks the server fails with this error.
    void ScriptFetchFailure(int code, std::string message);
    // Offline: fetches that ask the server fail.
    void SetOffline(bool offline) { _offline = offline; }
    // The server's values change (over the built-in values and the file); a real-time update follows.
    void PushUpdate(const std::map<std::string, std::string>& values);
    void PushUpdateError(int code, std::string message);
    const std::map<std::string, std::string>& ActiveValues() const { return _active; }
    const SdkCallLog& CallLog() const { return _calls; }

private:
    // Built-in values overlaid by the file and the pushed values; none (with the error) when the file is broken.
    std::optional<std::map<std::string, std::string>> ReadServer(RemoteConfigError& error) const;
    std::vector<std::string> ChangedKeys(const std::map<std::string, std::string>& fetched) const;

    LocalRemoteConfigSettings _settings;
    std::map<std::string, std::string> _pushed;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    bool _hasFetched = false;
    bool _fetchedUnactivated = false;
    double _lastFetchRealtime = 0.0;
    bool _offline = false;
    std::deque<RemoteConfigError> _fetchFailures;
    SdkCallLog _calls;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
