/*
 * Starts the remote configuration in the background and answers lookups from it. Initialize
 * launches StartAsync, which finds the FirebaseApp and hands over to FetchAsync; that one fetches,
 * activates, subscribes to updates and then sets _instance. Every lookup, refetch and update
 * handler tests _instance first, so that pointer is the gate between the coroutines and the rest
 * of the class. OnDestroy closes the gate again.
 */
#include "framework/services/RemoteConfig.h"

#include <exception>

#include <fmt/format.h>

#include "engine/async/DestroyToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/sdk/SdkTasks.h"
#include "framework/core/Context.h"
#include "framework/services/FirebaseApp.h"

namespace BrelFramework::Fw {

void RemoteConfig::Initialize(Context* context) {
    StartAsync(Engine::Ref<RemoteConfig>(this), context).Forget();
}

// Takes the Ref by value, so the coroutine has its own copy to test after each wait. The context
// pointer is used only before the first co_await.
Engine::Task<void> RemoteConfig::StartAsync(Engine::Ref<RemoteConfig> self, Context* context) {
    if (!self) co_return;
    self->_firebaseApp = context ? context->GetManager<FirebaseApp>() : nullptr;
    if (!self->_firebaseApp) {
        // Managers later in the list exist once the context is published.
        Engine::Task<Context*> publishing = Context::GetContextAsync();
        Context* published = co_await publishing;
        // The manager may have been destroyed while the context was being published, so self is
        // tested again before any member is touched.
        if (!self) co_return;
        self->_firebaseApp = published ? published->GetManager<FirebaseApp>() : nullptr;
        if (!self->_firebaseApp) {
            Engine::Log::Error("RemoteConfig: no FirebaseApp among the managers; remote values are unavailable");
            self->_state = RemoteConfigState::InitializeFailed;
            co_return;
        }
    }
    FetchAsync(self).Forget();
}

Engine::Task<void> RemoteConfig::FetchAsync(Engine::Ref<RemoteConfig> self) {
    // A second run after success would subscribe to the updates twice and overwrite the only
    // stored subscription number.
    if (!self || self->_state == RemoteConfigState::Initialized) co_return;
    const Engine::CancellationToken destroyed = Engine::GetCancellationTokenOnDestroy(self.Get());
    try {
        FirebaseApp* firebase = self->_firebaseApp.Get();
        bool available = false;
        if (firebase) {
            Engine::Task<bool> availability = firebase->IsAvailableAsync();
            available = co_await availability;
        }
        // When the service is unavailable nothing throws: control falls through to the last line,
        // which marks the start-up as failed, with the error code still 0.
        if (self && available) {
            Engine::Sdk::IRemoteConfigSdk& sdk = Engine::Sdk::SdkRegistry::Get().RemoteConfig();
            Engine::Task<void> fetching = Engine::Sdk::SdkTasks::FetchAsync(sdk, 0.0, destroyed);
            co_await fetching;
            Engine::Task<bool> activating = Engine::Sdk::SdkTasks::ActivateAsync(sdk, destroyed);
            co_await activating;
            // Only completion counts here: the bool from the activation is dropped, so false also
            // leads to Initialized.
            if (self) {
                // The handler holds a plain pointer, so it must be unsubscribed before this object
                // goes; OnDestroy does that with the number stored here.
                RemoteConfig* raw = self.Get();
                self->_updateSubscription = sdk.ConfigUpdated.Add(
                    [raw](const Engine::Sdk::RemoteConfigUpdate& update) { raw->OnConfigUpdated(update); });
                self->_instance = &sdk;
                self->_state = RemoteConfigState::Initialized;
            }
        }
    } catch (const Engine::OperationCanceledException&) {
        // The state is left at None on this path.
        co_return;  // destroyed while fetching
    } catch (const Engine::Sdk::RemoteConfigException& e) {
        if (self) {
            // Only this exception type fills the code and message that the getters return; other
            // exceptions are just logged.
            self->_errorCode = e.Code;
            self->_errorMessage = e.Message;
        }
        Engine::Log::Error(fmt::format("RemoteConfig: the fetch failed, error {}: {}", e.Code, e.Message));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    // For example, a fetch that throws code 3 arrives here with the state still None and leaves
    // with InitializeFailed: IsReady is then true, IsInitialized false and GetErrorCode 3.
    if (self && self->_state == RemoteConfigState::None) self->_state = RemoteConfigState::InitializeFailed;
}

void RemoteConfig::OnConfigUpdated(const Engine::Sdk::RemoteConfigUpdate& update) {
    if (!_instance) return;
    if (update.Error) {
        Engine::Log::Info(
            fmt::format("RemoteConfig: real-time update error {}: {}", update.Error->Code, update.Error->Message));
        return;
    }
    _instance->Activate(nullptr);
}

void RemoteConfig::OnDestroy() {
    // _instance and the subscription are set together, so a null pointer means there is nothing to
    // remove. The removal needs the pointer and therefore comes before the reset.
    if (_instance) _instance->ConfigUpdated.Remove(_updateSubscription);
    _instance = nullptr;
}

void RemoteConfig::UpdateRemoteConfigAsync() {
    if (_instance) RefetchAsync(Engine::Ref<RemoteConfig>(this)).Forget();
}

Engine::Task<void> RemoteConfig::RefetchAsync(Engine::Ref<RemoteConfig> self) {
    if (!self || !self->_instance) co_return;
    Engine::Sdk::IRemoteConfigSdk& sdk = *self->_instance;
    const Engine::CancellationToken destroyed = Engine::GetCancellationTokenOnDestroy(self.Get());
    Engine::Task<void> fetching = Engine::Sdk::SdkTasks::FetchAsync(sdk, 0.0, destroyed);
    co_await fetching;
    Engine::Task<bool> activating = Engine::Sdk::SdkTasks::ActivateAsync(sdk, destroyed);
    co_await activating;
}

// Compares the whole key, case included, against each key in turn. False can also mean that the
// start-up has not succeeded.
bool RemoteConfig::HasKey(const std::string& key) const {
    if (!_instance) return false;
    for (const std::string& k : _instance->Keys())
        if (k == key) return true;
    return false;
}

// As in the other getters, nullopt here means there is no _instance yet; for a key that does not
// exist, the SDK's value object decides the answer. HasKey tells the two apart.
std::optional<bool> RemoteConfig::GetBool(const std::string& key) const {
    if (!_instance) return std::nullopt;
    return _instance->GetValue(key).BooleanValue();
}

std::optional<std::int64_t> RemoteConfig::GetLong(const std::string& key) const {
    if (!_instance) return std::nullopt;
    return _instance->GetValue(key).LongValue();
}

std::optional<double> RemoteConfig::GetDouble(const std::string& key) const {
    if (!_instance) return std::nullopt;
    return _instance->GetValue(key).DoubleValue();
}

std::optional<std::string> RemoteConfig::GetString(const std::string& key) const {
    if (!_instance) return std::nullopt;
    return _instance->GetValue(key).StringValue();
}

std::optional<std::vector<std::uint8_t>> RemoteConfig::GetByteArray(const std::string& key) const {
    if (!_instance) return std::nullopt;
    return _instance->GetValue(key).ByteArrayValue();
}

}  // namespace BrelFramework::Fw
