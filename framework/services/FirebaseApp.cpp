/*
 * Starts the analytics dependency check and holds back events and installation-id lookups until
 * its answer is known and the player has agreed. Initialize launches two detached tasks: the
 * check, which writes the two flags, and an id lookup for the log. Lookups and events both pass
 * through IsAvailableAsync, whose wait reads those flags, so without Initialize they would stay
 * pending until the manager is destroyed. The work runs in static coroutines holding a Ref, which
 * lets them notice destruction after a suspension.
 */
#include "framework/services/FirebaseApp.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/sdk/SdkTasks.h"
#include "framework/core/PlayerConsent.h"

namespace BrelFramework::Fw {

namespace {
Engine::Sdk::IAnalyticsSdk& Analytics() {
    return Engine::Sdk::SdkRegistry::Get().Analytics();
}
}  // namespace

void FirebaseApp::Initialize(Context*) {
    CheckDependenciesAsync(Engine::Ref<FirebaseApp>(this), Engine::GetCancellationTokenOnDestroy(this)).Forget();
    // This lookup itself waits for the check started above and for consent, so its log line can
    // come much later.
    LogInstallationIdAsync(Engine::Ref<FirebaseApp>(this)).Forget();
}

Engine::Task<void> FirebaseApp::CheckDependenciesAsync(Engine::Ref<FirebaseApp> self,
                                                       Engine::CancellationToken destroyed) {
    Engine::Task<Engine::Sdk::DependencyStatus> checking =
        Engine::Sdk::SdkTasks::CheckAndFixDependenciesAsync(Analytics(), destroyed);
    const Engine::Sdk::DependencyStatus status = co_await checking;
    // The manager may have gone while the check ran; its flags must not be touched then.
    if (!self) co_return;
    if (status == Engine::Sdk::DependencyStatus::Available)
        self->_isAvailable = true;
    else
        Engine::Log::Error(std::string("FirebaseApp: the analytics service is not available: ") +
                           Engine::Sdk::DependencyStatusName(status));
    // Set last, and after a bad status too: waiters test this flag before they read _isAvailable,
    // so an unavailable service ends their wait with false instead of holding them until
    // destruction.
    self->_dependencyCheckDone = true;
}

Engine::Task<void> FirebaseApp::LogInstallationIdAsync(Engine::Ref<FirebaseApp> self) {
    if (!self) co_return;
    Engine::Task<std::optional<std::string>> lookup = self->GetInstallationIdAsync();
    const std::optional<std::string> id = co_await lookup;
    // The id identifies the device: the line tells whether there is one, never the id itself.
    Engine::Log::Info(std::string("FirebaseApp installation id: ") + (id ? "received (not shown)" : "none"));
}

Engine::Task<bool> FirebaseApp::IsAvailableAsync() {
    return WaitAvailableAsync(this, Engine::GetCancellationTokenOnDestroy(this));
}

// The result can lag behind IsAvailable(): with a passed check but no consent yet, that getter
// already gives true while this task is still pending.
Engine::Task<bool> FirebaseApp::WaitAvailableAsync(FirebaseApp* raw, Engine::CancellationToken destroyed) {
    Engine::Ref<FirebaseApp> self(raw);
    if (!self) co_return false;
    // Nothing about the player goes to analytics before the player's agreement: until then it is not available.
    if (self->_dependencyCheckDone && PlayerConsent::IsGranted()) co_return self->_isAvailable;
    bool cancelled = false;
    try {
        // A null reference counts as finished, so destruction ends the wait through the predicate
        // as well as through the token.
        auto checked = Engine::Async::WaitUntil(
            [self] { return !self || (self->_dependencyCheckDone && PlayerConsent::IsGranted()); }, destroyed);
        co_await checked;
    } catch (const Engine::OperationCanceledException&) {
        cancelled = true;
    }
    // Destruction during the wait becomes a plain false, so callers need no handler for the
    // cancellation.
    if (cancelled || !self) co_return false;
    co_return self->_isAvailable;
}

Engine::Task<std::optional<std::string>> FirebaseApp::GetInstallationIdAsync() {
    return InstallationIdAsync(Engine::Ref<FirebaseApp>(this));
}

Engine::Task<std::optional<std::string>> FirebaseApp::InstallationIdAsync(Engine::Ref<FirebaseApp> self) {
    if (!self) co_return std::nullopt;
    Engine::Task<bool> availability = self->IsAvailableAsync();
    const bool available = co_await availability;
    if (!available) co_return std::nullopt;
    Engine::Task<std::optional<std::string>> lookup = Engine::Sdk::SdkTasks::GetInstallationIdAsync(Analytics());
    std::optional<std::string> id = co_await lookup;
    co_return id;
}

void FirebaseApp::LogEvent(std::string eventName, std::string key, std::string value) {
    LogEventAsync(Engine::Ref<FirebaseApp>(this), std::move(eventName), std::move(key), std::move(value)).Forget();
}

void FirebaseApp::LogEvent(std::string eventName, std::shared_ptr<const StringDictionary> data) {
    LogEventAsync(Engine::Ref<FirebaseApp>(this), std::move(eventName), std::move(data)).Forget();
}

// The strings are taken by value so that the coroutine owns them: the caller may have returned
// long before the event goes out.
Engine::Task<void> FirebaseApp::LogEventAsync(Engine::Ref<FirebaseApp> self, std::string eventName, std::string key,
                                              std::string value) {
    if (!self) co_return;
    Engine::Task<bool> availability = self->IsAvailableAsync();
    const bool available = co_await availability;
    if (!available) co_return;
    Analytics().LogEvent(eventName, {Engine::Sdk::AnalyticsParameter::Text(std::move(key), std::move(value))});
}

Engine::Task<void> FirebaseApp::LogEventAsync(Engine::Ref<FirebaseApp> self, std::string eventName,
                                              std::shared_ptr<const StringDictionary> data) {
    if (!self) co_return;
    Engine::Task<bool> availability = self->IsAvailableAsync();
    const bool available = co_await availability;
    if (!available) co_return;
    // A null dictionary throws inside this detached task, not at the caller of LogEvent, and only
    // once the service has proved available.
    if (!data) throw std::invalid_argument("FirebaseApp.LogEvent: no parameters for " + eventName);
    std::vector<Engine::Sdk::AnalyticsParameter> parameters;
    parameters.reserve(data->size());
    for (const auto& [name, value] : *data) parameters.push_back(Engine::Sdk::AnalyticsParameter::Text(name, value));
    Analytics().LogEvent(eventName, parameters);
}

}  // namespace BrelFramework::Fw
