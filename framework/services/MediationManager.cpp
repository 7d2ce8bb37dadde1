/*
 * Brings up the attribution wrapper and the ads SDK after the consent request is answered, and
 * routes analytics events to their targets. Initialize asks for consent, the answer runs
 * InitializeMediationAsync, and that starts or defers the SDKs, sends the start log and launches
 * the periodic record. The answer itself only sets the start-up going: PlayerConsent decides
 * whether SDKs start and events leave. Until it agrees, events wait in _heldEvents, and
 * SendHeldEventsAsync later passes them through Route again. The coroutines hold a Ref and test it
 * after waiting, before they touch the manager again.
 */
#include "framework/services/MediationManager.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Context.h"
#include "framework/core/PlatformService.h"
#include "framework/core/PlayerConsent.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/FirebaseApp.h"
#include "framework/services/PerformanceMonitor.h"

namespace BrelFramework::Fw {

namespace {

std::int64_t UtcUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float fits well within 32 characters, so the result's error code is
    // not looked at. to_chars writes no terminator, which is why the string is built from the
    // range.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The build's environment and graphics quality: this build is the production one, with one quality level.
constexpr const char* kBuildEnvironment = "Production";
constexpr int kQualityLevel = 0;

}  // namespace

MediationManager::MediationManager() : _appLovinMaxSdk(std::make_unique<MaxAdsClient>()) {}

// Only the base and the callback are carried over. Held events, clock, pause state and the
// finished flag begin at their defaults, so a copy goes through its own start-up.
MediationManager::MediationManager(const MediationManager& other)
    : ManagerBase(other),
      _scheduleCustomCallback(other._scheduleCustomCallback),
      _appLovinMaxSdk(std::make_unique<MaxAdsClient>()) {}

MediationManager::~MediationManager() = default;

void MediationManager::Initialize(Context* context) {
    // Stays null without a context; Route then skips the analytics service and still serves
    // Adjust.
    _firebaseApp = context ? context->GetManager<FirebaseApp>() : nullptr;
    // The callback keeps a Ref instead of a bare this, because the answer can arrive after the
    // manager is gone.
    PlatformService::RequestConsent([self = Engine::Ref<MediationManager>(this)](const std::string& text, bool value) {
        if (self) self->OnConsentResult(text, value);
    });
}

// Both arguments are ignored, so a refusal runs the start-up too; what may start is asked of
// PlayerConsent there.
void MediationManager::OnConsentResult(const std::string&, bool) {
    InitializeMediationAsync(Engine::Ref<MediationManager>(this)).Forget();
}

void MediationManager::Init(const std::string&, bool) {
    InitializeMediationAsync(Engine::Ref<MediationManager>(this)).Forget();
}

Engine::Task<void> MediationManager::InitializeMediationAsync(Engine::Ref<MediationManager> self) {
    if (!self) co_return;
    // A repeated start-up must not go on showing the error of an earlier one.
    self->_startupError.clear();
    float interval = 0.0f;
    bool enabledLog = false;
    try {
        const std::shared_ptr<ProjectSettings> settings = ProjectSettings::Instance();
        if (!settings) throw std::runtime_error("MediationManager: no project settings to start with");
        // The debug-log switch of this build writes nothing, so there is nothing to switch here.
        // The attribution wrapper reads the advertising id and the ads SDK starts asking for ads: neither happens
        // before the player has agreed, and the rest of the start-up does not wait for that.
        if (PlayerConsent::IsGranted())
            self->StartSdks(*settings);
        else
            StartSdksWhenGrantedAsync(self).Forget();
        self->_startUnixTime = UtcUnixSeconds();
        // With 0 here, time since resume equals time since start until the first resume.
        self->_resumeTime = 0.0f;
        // Copied into locals because the settings pointer ends with the try block, while the
        // values are needed after it.
        enabledLog = settings->enabledLog;
        interval = settings->logIntervalSeconds;
    } catch (const std::exception& e) {
        // Keeps the text for StartupError, then rethrows so the task fails as well. This run then
        // never reaches the line that raises the finished flag.
        self->_startupError = e.what();
        throw;
    }
    if (enabledLog) {
        self->SendStartLogs();
        // Completes once the routine has been launched, not when it ends, so the start-up waits
        // for the context and not for the endless log loop.
        Engine::Task<void> starting = StartPerformanceLogAsync(self, interval);
        co_await starting;
        if (!self) co_return;
    }
    self->_isExistsCMPRequest = true;
}

void MediationManager::StartSdks(const ProjectSettings& settings) {
    _adjust.Init(AdjustSDKSettings(settings.adjustAppToken, settings.adjustLogLevel,
                                   settings.adjustEventLogColumnSeparate, settings.adjustEventTokenChecker,
                                   settings.adjustEventTokens));
    // The agreement's answer; only starts the SDK's initialisation, nothing waits for it to report back.
    _consentGranted = PlayerConsent::IsGranted();
    _appLovinMaxSdk->InitializeSdk(_consentGranted);
}

Engine::Task<void> MediationManager::StartSdksWhenGrantedAsync(Engine::Ref<MediationManager> self) {
    // The token is tied to the manager's destruction, so this wait does not outlive the object
    // however long the player takes.
    Engine::Task<void> granted = PlayerConsent::WaitGrantedAsync(Engine::GetCancellationTokenOnDestroy(self.Get()));
    co_await granted;
    if (!self) co_return;
    // Fetched anew, since the start-up that read the settings before may have ended long ago.
    const std::shared_ptr<ProjectSettings> settings = ProjectSettings::Instance();
    if (!settings) throw std::runtime_error("MediationManager: no project settings to start the SDKs with");
    self->StartSdks(*settings);
}

void MediationManager::SendStartLogs() {
    SendStartLogsAsync(Engine::Ref<MediationManager>(this)).Forget();
}

Engine::Task<void> MediationManager::SendStartLogsAsync(Engine::Ref<MediationManager> self) {
    Engine::Task<Context*> publishing = Context::GetContextAsync();
    // Awaited for its timing only; the context it yields is not used.
    co_await publishing;
    if (!self) co_return;
    StringDictionary data;
    data[BuildEnvironmentKey] = kBuildEnvironment;
    data[SystemMemoryKey] = std::to_string(Engine::Application::SystemMemorySize());
    data[QualityLevelKey] = std::to_string(kQualityLevel);
    self->SendEvent(StartLogEvent, std::move(data), AnalyticsTarget::All);
}

Engine::Task<void> MediationManager::StartPerformanceLogAsync(Engine::Ref<MediationManager> self, float interval) {
    Engine::Task<Context*> publishing = Context::GetContextAsync();
    co_await publishing;
    if (!self) co_return;
    // The Ref and the interval are by-value parameters of the coroutine, so they live in its frame
    // and do not depend on the lambda.
    self->_performanceLog = Engine::Routine::Start(self.Get(), [self, interval](Engine::CancellationToken stop) {
        return RunPerformanceLogAsync(self, interval, std::move(stop));
    });
}

Engine::Task<void> MediationManager::RunPerformanceLogAsync(Engine::Ref<MediationManager> self, float interval,
                                                            Engine::CancellationToken stop) {
    // The wait comes before the record: with an interval of 30 the first one goes out 30 scaled
    // seconds after the launch. An exception from SendPerformanceLog leaves the loop and ends the
    // periodic log.
    while (self) {
        // Game time: the records pause while the game does.
        auto wait = Engine::Async::Delay(interval, Engine::DelayType::Scaled, stop);
        co_await wait;
        if (!self) co_return;
        self->SendPerformanceLog();
    }
}

void MediationManager::SendPerformanceLog() {
    Context* context = Context::Instance();
    PerformanceMonitor* monitor = context ? context->GetPerformanceMonitor() : nullptr;
    if (!monitor) throw std::runtime_error("MediationManager: the periodic log needs a PerformanceMonitor");
    StringDictionary data = monitor->MakePerformanceLogData();
    // Read once so both derived values belong to the same moment. At 95.5 seconds with the last
    // resume at 60, the record holds "95.5" and "35.5".
    const float now = Engine::Time::TimeSinceStart();
    data[TimeSinceStartKey] = FloatText(now);
    data[StartUnixTimeKey] = std::to_string(_startUnixTime);
    data[TimeSinceResumeKey] = FloatText(now - _resumeTime);
    // Runs last and its result replaces the whole record, so a key the callback does not return is
    // not sent.
    if (_scheduleCustomCallback) data = _scheduleCustomCallback(data);
    SendEvent(PerformanceLogEvent, std::move(data), AnalyticsTarget::All);
}

void MediationManager::SetPaused(bool paused) {
    // Pause and focus changes both end up here, often for the same event. Without this check the
    // second report of one resume would restart the clock again, as would a focus gain while the
    // game was never paused.
    if (paused == _isPaused) return;
    _isPaused = paused;
    if (!paused) {
        _startUnixTime = UtcUnixSeconds();
        _resumeTime = Engine::Time::TimeSinceStart();
    }
}

void MediationManager::SetScheduleCustomCallback(ScheduleCustomCallback callback) {
    _scheduleCustomCallback = std::move(callback);
}

void MediationManager::SendEvent(const std::string& eventName, std::shared_ptr<const StringDictionary> parameters,
                                 AnalyticsTarget targets) {
    // Route takes a null dictionary as the sign of the key and value form, so a caller's null
    // becomes an empty dictionary first.
    if (!parameters) parameters = std::make_shared<const StringDictionary>();
    Route(eventName, parameters, {}, {}, targets);
}

void MediationManager::SendEvent(const std::string& eventName, StringDictionary parameters, AnalyticsTarget targets) {
    SendEvent(eventName, std::make_shared<const StringDictionary>(std::move(parameters)), targets);
}

void MediationManager::SendEvent(const std::string& eventName, const std::string& key, const std::string& value,
                                 AnalyticsTarget targets) {
    // The null dictionary selects the single-pair branch in Route.
    Route(eventName, nullptr, key, value, targets);
}

void MediationManager::Route(const std::string& eventName, const std::shared_ptr<const StringDictionary>& parameters,
                             const std::string& key, const std::string& value, AnalyticsTarget targets) {
    const bool firebase = HasTarget(targets, AnalyticsTarget::FirebaseApp);
    const bool adjust = HasTarget(targets, AnalyticsTarget::Adjust);
    // Leaves before the holding step, so an event without a known target is never stored.
    if (!firebase && !adjust) return;
    // A non-empty list keeps holding even after the agreement; otherwise a new event would
    // overtake the older ones still waiting to be sent.
    if (!PlayerConsent::IsGranted() || !_heldEvents.empty()) {
        // Only the first held event starts the sender, which gives one coroutine per batch. The
        // test has to precede the push, after which the list is no longer empty.
        if (_heldEvents.empty()) SendHeldEventsAsync(Engine::Ref<MediationManager>(this)).Forget();
        _heldEvents.push_back(HeldEvent{eventName, parameters, key, value, targets});
        return;
    }
    if (parameters) {
        if (firebase)
            if (FirebaseApp* app = _firebaseApp.Get()) app->LogEvent(eventName, parameters);
        if (adjust) _adjust.SendEvent(eventName, *parameters);
    } else {
        if (firebase)
            if (FirebaseApp* app = _firebaseApp.Get()) app->LogEvent(eventName, key, value);
        if (adjust) _adjust.SendEvent(eventName, key, value);
    }
}

Engine::Task<void> MediationManager::SendHeldEventsAsync(Engine::Ref<MediationManager> self) {
    Engine::Task<void> granted = PlayerConsent::WaitGrantedAsync(Engine::GetCancellationTokenOnDestroy(self.Get()));
    co_await granted;
    // The SDKs start in the same frame as this (both wait for the agreement); they are started first.
    auto after = Engine::Async::Yield();
    co_await after;
    if (!self) co_return;
    // The list must be empty before the replay, because Route holds whatever comes while it has
    // entries. With A and B held, A finds it empty and goes out, then B. Should the agreement be
    // absent again, Route would hold both anew in the same order.
    std::vector<HeldEvent> held = std::move(self->_heldEvents);
    self->_heldEvents.clear();
    for (const HeldEvent& e : held) self->Route(e.name, e.parameters, e.key, e.value, e.targets);
}

}  // namespace BrelFramework::Fw
