#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkDispatcher.h"

namespace Engine::Sdk {

struct LocalAnalyticsSettings {
    DependencyStatus Status = DependencyStatus::Available;
    SdkDelay CheckDelay{2, 0.0};
    SdkDelay InstallationIdDelay{1, 0.0};
    // Empty: a random id is made for this run.
    std::string InstallationId;
    // Writes every logged event as one JSON line to this file of the data folder.
    bool WriteLog = false;
    std::string LogFileName = "sdk_analytics.jsonl";
};

struct RecordedAnalyticsEvent {
    int Frame = 0;
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
};

// The analytics service on the desktop and in tests: a scripted dependency status, a recorded event list and
// an installation id that is never logged.
class LocalAnalyticsSdk : public IAnalyticsSdk {
public:
    explicit LocalAnalyticsSdk(LocalAnalyticsSettings settings = {});

    SdkOperation CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    SdkOperation GetInstallationId(std::function<void(std::optional<std::string>)> done) override;

    // ---- test driver
    void ScriptDependencyCheck(DependencyStatus status, SdkDelay delay = {});
    // Installation-id requests answer none from now on (the service failed).
    void ScriptInstallationIdFailure(bool fails) { _idFails = fails; }
    const std::vector<RecordedAnalyticsEvent>& Events() const { return _events; }
    const std::string& InstallationId() const { return _settings.InstallationId; }
    const SdkCallLog& CallLog() const { return _calls; }

private:
    LocalAnalyticsSettings _settings;
    bool _idFails = false;
    std::vector<RecordedAnalyticsEvent> _events;
    SdkCallLog _calls;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
