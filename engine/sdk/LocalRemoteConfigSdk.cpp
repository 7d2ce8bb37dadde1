/*
 * Plays the remote configuration server inside the process. Values move in two steps: Fetch and
 * PushUpdate put what ReadServer returns into _fetched, and Activate copies that into _active,
 * which Keys and GetValue read. New values therefore stay invisible to the game until an
 * activation is delivered. Answers go through SdkDispatcher under _life, so they run in a later
 * frame and are dropped once this object is gone.
 */
#include "engine/sdk/LocalRemoteConfigSdk.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/sdk/SdkFiles.h"

namespace Engine::Sdk {

LocalRemoteConfigSdk::LocalRemoteConfigSdk(LocalRemoteConfigSettings settings) : _settings(std::move(settings)) {}

// Builds the map in layers, each overwriting the one before: with a=1 built in, a=2 in the file
// and a=3 pushed, the result holds a=3. On failure nothing partial is returned and `error` says
// why.
std::optional<std::map<std::string, std::string>> LocalRemoteConfigSdk::ReadServer(RemoteConfigError& error) const {
    std::map<std::string, std::string> values = _settings.BuiltInValues;
    const std::string path = SdkFiles::DataFilePath(_settings.FileName);
    if (!path.empty()) {
        std::string unreadable;
        const auto text = SdkFiles::ReadText(path, &unreadable);
        // Only a file that exists but cannot be read fails the read. A missing one leaves both
        // `text` and `unreadable` empty, and the built-in values are served.
        if (!unreadable.empty()) {
            error = RemoteConfigError{RemoteConfigErrorCode::Internal, unreadable};
            return std::nullopt;
        }
        if (text) {
            nlohmann::json doc;
            const JsonStatus parsed = ParseJson(*text, doc);
            if (!parsed || !doc.is_object()) {
                error = RemoteConfigError{
                    RemoteConfigErrorCode::Internal,
                    fmt::format("'{}' is not a JSON object{}", path, parsed ? "" : ": " + parsed.Message())};
                return std::nullopt;
            }
            // The service keeps every value as text.
            for (const auto& [key, value] : doc.items()) {
                // A null member does not override: the built-in value, if there is one, stays.
                if (value.is_null()) continue;
                // Strings are stored without their JSON quotes, other types as compact JSON: true
                // becomes "true" and [1, 2] becomes "[1,2]". Invalid UTF-8 is replaced, since dump
                // would otherwise throw.
                if (value.is_string())
                    values[key] = value.get<std::string>();
                else
                    values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
        }
    }
    for (const auto& [key, value] : _pushed) values[key] = value;
    return values;
}

// Compares with the active values, not the last fetched ones, so a change that was announced but
// not activated is listed again. With a=1, b=2 active and a=1, c=3 fetched, the result is c, then
// b: removed keys count as changed and come last.
std::vector<std::string> LocalRemoteConfigSdk::ChangedKeys(const std::map<std::string, std::string>& fetched) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : fetched) {
        auto it = _active.find(key);
        if (it == _active.end() || it->second != value) keys.push_back(key);
    }
    for (const auto& [key, value] : _active)
        if (!fetched.count(key)) keys.push_back(key);
    return keys;
}

SdkOperation LocalRemoteConfigSdk::Fetch(double cacheExpirationSeconds,
                                         std::function<void(const std::optional<RemoteConfigError>&)> done) {
    _calls.Record("Fetch", {fmt::format("{}", cacheExpirationSeconds)});
    SdkOperation op = SdkOperation::Start();
    // An expiration of 0 always asks the server. With 60, a fetch 45 seconds after the last
    // successful one is answered from the cache, which succeeds even offline and uses up no
    // scripted failure.
    const bool cached = _hasFetched && cacheExpirationSeconds > 0.0 &&
                        Time::RealtimeSinceStartup() - _lastFetchRealtime < cacheExpirationSeconds;
    std::optional<RemoteConfigError> failure;
    if (!cached) {
        // Failures are settled when Fetch is called, not when it answers. One scripted failure is
        // taken per uncached fetch, oldest first, and goes before the offline error.
        if (!_fetchFailures.empty()) {
            failure = _fetchFailures.front();
            _fetchFailures.pop_front();
        } else if (_offline) {
            failure = RemoteConfigError{RemoteConfigErrorCode::FetchFailed, "The server could not be reached"};
        }
    }
    SdkDispatcher::Get().Post(
        _life,
        [this, op, cached, failure, done = std::move(done)] {
            std::optional<RemoteConfigError> error = failure;
            // The server's values are read at delivery, so a file edited during the delay still
            // counts. A failed read leaves _fetched and the cache time as they were.
            if (!cached && !error) {
                RemoteConfigError readError;
                if (auto values = ReadServer(readError)) {
                    _fetched = std::move(*values);
                    _hasFetched = true;
                    _fetchedUnactivated = true;
                    _lastFetchRealtime = Time::RealtimeSinceStartup();
                } else {
                    Log::Error("Remote config: " + readError.Message);
                    error = readError;
                }
            }
            // Finish comes after the state change: a cancelled fetch still stores its values, only
            // its callback is skipped.
            if (op.Finish() && done) done(error);
        },
        _settings.FetchDelay);
    return op;
}

SdkOperation LocalRemoteConfigSdk::Activate(std::function<void(bool)> done) {
    _calls.Record("Activate");
    SdkOperation op = SdkOperation::Start();
    SdkDispatcher::Get().Post(
        _life,
        [this, op, done = std::move(done)] {
            // Decided at delivery, so a fetch that completes after the call but before this point
            // is included. A second activation with nothing new in between reports false.
            const bool activated = _fetchedUnactivated;
            if (activated) {
                _active = _fetched;
                _fetchedUnactivated = false;
            }
            if (op.Finish() && done) done(activated);
        },
        _settings.ActivateDelay);
    return op;
}

std::vector<std::string> LocalRemoteConfigSdk::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_active.size());
    for (const auto& [key, value] : _active) keys.push_back(key);
    return keys;
}

RemoteConfigValue LocalRemoteConfigSdk::GetValue(const std::string& key) const {
    auto it = _active.find(key);
    // An unknown key gives an empty value with the Static source, which tells it apart from a
    // remote value that is empty text.
    if (it == _active.end()) return {};
    return RemoteConfigValue(it->second, RemoteValueSource::Remote);
}

void LocalRemoteConfigSdk::ScriptFetchFailure(int code, std::string message) {
    _fetchFailures.push_back(RemoteConfigError{code, std::move(message)});
}

void LocalRemoteConfigSdk::PushUpdate(const std::map<std::string, std::string>& values) {
    _calls.Record("PushUpdate");
    // Merged at once into earlier pushes, so keys not named here keep their pushed values. A fetch
    // delivered before the update is announced already returns them.
    for (const auto& [key, value] : values) _pushed[key] = value;
    SdkDispatcher::Get().Post(
        _life,
        [this] {
            RemoteConfigError readError;
            auto server = ReadServer(readError);
            if (!server) {
                // A broken file reaches the listeners as an update with an error and no keys; the
                // fetched values stay unchanged.
                ConfigUpdated.Invoke(RemoteConfigUpdate{{}, readError});
                return;
            }
            // The keys must be worked out before the map is moved from below.
            RemoteConfigUpdate update{ChangedKeys(*server), std::nullopt};
            _fetched = std::move(*server);
            _hasFetched = true;
            _fetchedUnactivated = true;
            _lastFetchRealtime = Time::RealtimeSinceStartup();
            // Raised last, so a listener that calls Fetch finds the new values stored and the
            // cache time renewed.
            ConfigUpdated.Invoke(update);
        },
        _settings.UpdateDelay);
}

void LocalRemoteConfigSdk::PushUpdateError(int code, std::string message) {
    _calls.Record("PushUpdateError");
    RemoteConfigUpdate update{{}, RemoteConfigError{code, std::move(message)}};
    SdkDispatcher::Get().Post(
        _life, [this, update] { ConfigUpdated.Invoke(update); }, _settings.UpdateDelay);
}

}  // namespace Engine::Sdk
