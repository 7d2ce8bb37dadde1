/*
 * Gives static access to haptics, the API level, the consent answer and the in-app review, with
 * state held by the current runtime. Each public call first makes sure that the haptics object
 * exists. Its constructor asks for the API level, which comes back into the same initialisation,
 * so a flag breaks the circle.
 */
#include "framework/core/PlatformService.h"

#include <memory>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/sdk/SdkTasks.h"

namespace BrelFramework::Fw {

namespace {

// Static for the run: kept with the runtime whose bridge it read.
struct PlatformState : Engine::RuntimeService {
    // Negative means not read yet.
    int apiLevel = -1;
    std::unique_ptr<AndroidHaptics> haptics;
    bool initializing = false;
};

PlatformState& State() {
    return Engine::Runtime::Current().GetService<PlatformState>();
}

Engine::Sdk::IPlatformBridge& Bridge() {
    return Engine::Sdk::SdkRegistry::Get().Platform();
}

}  // namespace

AndroidHaptics::AndroidHaptics() {
    const Engine::Sdk::VibratorHandles handles = Bridge().PrepareVibrator(PlatformService::GetApiLevel());
    _hasVibrationService = handles.HasVibrationService;
    _hasEffectClass = handles.HasEffectClass;
    // The constant counts only when the effect class exists; otherwise it is held at 0.
    _effectConstant = handles.HasEffectClass ? handles.EffectConstant : 0;
}

void AndroidHaptics::SetEnabled(bool enabled) {
    _enabled = enabled;
    Bridge().SetHapticsEnabled(enabled);
}

void PlatformService::EnsureInitialized() {
    PlatformState& state = State();
    // Making the haptics object reads the API level through this class again.
    if (state.haptics || state.initializing) return;
    state.initializing = true;
    try {
        state.haptics.reset(new AndroidHaptics());
    } catch (...) {
        // Without this a failed attempt would block later ones, and Haptics would dereference a
        // null pointer.
        state.initializing = false;
        throw;
    }
    state.initializing = false;
}

AndroidHaptics& PlatformService::Haptics() {
    EnsureInitialized();
    return *State().haptics;
}

int PlatformService::GetApiLevel() {
    EnsureInitialized();
    PlatformState& state = State();
    // On the first outside call the haptics constructor has normally filled this in already,
    // through a nested call. If the read below throws, the value stays negative and the next call
    // reads again.
    if (state.apiLevel >= 0) return state.apiLevel;
    const int level = Bridge().ReadApiLevel();
    state.apiLevel = level;
    return level;
}

void PlatformService::RequestConsent(const std::function<void(const std::string&, bool)>& callback) {
    EnsureInitialized();
    if (callback) callback(std::string(), false);
}

Engine::Task<void> PlatformService::RequestReviewAsync(Engine::CancellationToken token) {
    EnsureInitialized();
    // An already cancelled request stops here, before the review service is touched.
    token.ThrowIfCancellationRequested();
    Engine::Sdk::IReviewService& review = Engine::Sdk::SdkRegistry::Get().Review();
    Engine::Task<Engine::Sdk::ReviewFlowRequest> requesting =
        Engine::Sdk::SdkTasks::RequestReviewFlowAsync(review, token);
    const Engine::Sdk::ReviewFlowRequest request = co_await requesting;
    if (request.IsError) co_return;
    Engine::Task<void> launching = Engine::Sdk::SdkTasks::LaunchReviewFlowAsync(review, request.Info, token);
    co_await launching;
}

}  // namespace BrelFramework::Fw
