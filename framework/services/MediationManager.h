#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/core/Dictionary.h"
#include "framework/core/ManagerBase.h"
#include "framework/services/AdjustSDK.h"
#include "framework/services/AnalyticsTarget.h"
#include "framework/services/MaxAdsClient.h"

namespace BrelFramework::Fw {

class ProjectSettings;

class FirebaseApp;

// Starts the ads, attribution and analytics side of the application (consent, attribution, the ads SDK, the
// start log and the periodic performance log) and is the one way every analytics event is sent. The boot scene
// waits for IsExistsCMPRequest before it loads the first scene.
class MediationManager : public ManagerBase {
public:
    using ScheduleCustomCallback = std::function<StringDictionary(const StringDictionary&)>;

    MediationManager();
    // A copy (an instance of the manager's template) gets its own attribution wrapper and ads client.
    MediationManager(const MediationManager& other);
    ~MediationManager() override;

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<MediationManager>(); }
    // Takes the analytics app service and asks for consent; the start-up goes on from the answer.
    void Initialize(Context* context) override;
    // Starts the start-up as the consent answer does, whatever the arguments.
    void Init(const std::string& text, bool value);

    // Routes by the target bits: FirebaseApp (2) to the analytics app service, then Adjust (8) to the attribution
    // wrapper; other bits go nowhere. Both get the same dictionary; the analytics side reads it when it sends.
    // Before the player has agreed (PlayerConsent) events are held, and sent in order once they have.
    void SendEvent(const std::string& eventName, std::shared_ptr<const StringDictionary> parameters,
                   AnalyticsTarget targets);
    void SendEvent(const std::string& eventName, StringDictionary parameters, AnalyticsTarget targets);
    void SendEvent(const std::string& eventName, const std::string& key, const std::string& value,
                   AnalyticsTarget targets);
    // Applied to every periodic performance record before it is sent; null clears it.
    void SetScheduleCustomCallback(ScheduleCustomCallback callback);

    // True once the start-up has finished; never false again. Before the player's agreement the attribution and
    // ads SDKs are not started yet: they start once the player agrees, with the agreement as the ads' consent.
    bool IsExistsCMPRequest() const { return _isExistsCMPRequest; }
    // Why the start-up stopped short (empty while it runs or after it finished).
    const std::string& StartupError() const { return _startupError; }

    AdjustSDK& Adjust() { return _adjust; }
    MaxAdsClient& AppLovinMaxSdk() { return *_appLovinMaxSdk; }

    // The start log: build environment, memory size and quality level, once the context is published.
    void SendStartLogs();

    // Losing focus counts as a pause, regaining it as a resume.
    void OnApplicationPause(bool paused) override { SetPaused(paused); }
    void OnApplicationFocus(bool focused) override { SetPaused(!focused); }
    // A resume restarts the run's clock: the Unix start time and the engine time it counts from.
    void SetPaused(bool paused);

    std::int64_t StartUnixTime() const { return _startUnixTime; }
    float ResumeTime() const { return _resumeTime; }
    bool IsPaused() const { return _isPaused; }

    // Keys of the periodic record's own entries, after the performance monitor's.
    static constexpr const char* PerformanceLogEvent = "performance_log";
    static constexpr const char* StartLogEvent = "start_log";
    static constexpr const char* TimeSinceStartKey = "time_since_start";
    static constexpr const char* StartUnixTimeKey = "start_unix_time";
    static constexpr const char* TimeSinceResumeKey = "time_since_resume";
    static constexpr const char* BuildEnvironmentKey = "build_environment";
    static constexpr const char* SystemMemoryKey = "system_memory_mb";
    static constexpr const char* QualityLevelKey = "quality_level";

private:
    void OnConsentResult(const std::string& text, bool value);
    static Engine::Task<void> InitializeMediationAsync(Engine::Ref<MediationManager> self);
    static Engine::Task<void> SendStartLogsAsync(Engine::Ref<MediationManager> self);
    static Engine::Task<void> StartPerformanceLogAsync(Engine::Ref<MediationManager> self, float interval);
    static Engine::Task<void> RunPerformanceLogAsync(Engine::Ref<MediationManager> self, float interval,
                                                     Engine::CancellationToken stop);
    void SendPerformanceLog();
    // Starts the attribution wrapper and the ads SDK (their part of the start-up); throws as the start-up does.
    void StartSdks(const ProjectSettings& settings);
    static Engine::Task<void> StartSdksWhenGrantedAsync(Engine::Ref<MediationManager> self);
    void Route(const std::string& eventName, const std::shared_ptr<const StringDictionary>& parameters,
               const std::string& key, const std::string& value, AnalyticsTarget targets);
    static Engine::Task<void> SendHeldEventsAsync(Engine::Ref<MediationManager> self);

    // An event raised before the agreement: the dictionary form, or (without parameters) the single pair.
    struct HeldEvent {
        std::string name;
        std::shared_ptr<const StringDictionary> parameters;
        std::string key;
        std::string value;
        AnalyticsTarget targets;
    };
    std::vector<HeldEvent> _heldEvents;

    ScheduleCustomCallback _scheduleCustomCallback;
    std::int64_t _startUnixTime = 0;
    float _resumeTime = 0.0f;
    bool _consentGranted = false;
    bool _isPaused = false;
    bool _isExistsCMPRequest = false;
    std::string _startupError;
    Engine::Ref<FirebaseApp> _firebaseApp;
    AdjustSDK _adjust;
    std::unique_ptr<MaxAdsClient> _appLovinMaxSdk;
    Engine::Routine _performanceLog;
};

}  // namespace BrelFramework::Fw
