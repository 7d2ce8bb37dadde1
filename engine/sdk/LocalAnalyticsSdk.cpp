/*
 * Stands in for an analytics service inside the process: requests are answered from settings, and
 * events go to a list and, if enabled, to a JSON lines file. Both asynchronous requests work
 * alike: they note the call, capture the answer at once, post a callback to the dispatcher and
 * return the operation that the callback later finishes. Scripting therefore affects only requests
 * made after it.
 */
#include "engine/sdk/LocalAnalyticsSdk.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/sdk/RecordLimit.h"
#include "engine/sdk/SdkFiles.h"

namespace Engine::Sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators above, such as one cast from an integer.
    return "Unknown";
}

namespace {
std::string MakeInstallationId() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device device;
    // The alphabet has 64 characters, indices 0 to 63; index 64 is the string's terminating zero
    // and must stay out of range.
    std::uniform_int_distribution<int> pick(0, 63);
    std::string id;
    for (int i = 0; i < 22; ++i) id += alphabet[pick(device)];
    return id;
}
}  // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(LocalAnalyticsSettings settings) : _settings(std::move(settings)) {
    // Filled once here, so repeated requests on this object return the same id.
    if (_settings.InstallationId.empty()) _settings.InstallationId = MakeInstallationId();
}

SdkOperation LocalAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    _calls.Record("CheckAndFixDependencies");
    SdkOperation op = SdkOperation::Start();
    const DependencyStatus status = _settings.Status;
    SdkDispatcher::Get().Post(
        _life,
        [op, status, done = std::move(done)] {
            // Finish comes first so the operation is finished even when done is null; done runs
            // only if Finish returns true.
            if (op.Finish() && done) done(status);
        },
        _settings.CheckDelay);
    return op;
}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    _calls.Record("LogEvent", {name});
    // Events may be logged without a current runtime; they then carry frame 0.
    const int frame = Runtime::TryCurrent() ? Time::FrameCount() : 0;
    RecordKeepingRecent(_events, RecordedAnalyticsEvent{frame, name, parameters});
    if (!_settings.WriteLog) return;
    // Pairs rather than an object, so the order and any repeated name survive.
    nlohmann::json params = nlohmann::json::array();
    // Each parameter becomes a two-element array, for example ["level",3.0]; with no parameters
    // the line holds [] rather than null.
    for (const auto& p : parameters) {
        if (p.IsNumber())
            params.push_back({p.Name, std::get<double>(p.Value)});
        else
            params.push_back({p.Name, std::get<std::string>(p.Value)});
    }
    SdkFiles::AppendJsonLine(_settings.LogFileName, {{"frame", frame}, {"event", name}, {"parameters", params}});
}

SdkOperation LocalAnalyticsSdk::GetInstallationId(std::function<void(std::optional<std::string>)> done) {
    _calls.Record("GetInstallationId");
    SdkOperation op = SdkOperation::Start();
    std::optional<std::string> id;
    // A scripted failure still calls done, with an empty optional.
    if (!_idFails) id = _settings.InstallationId;
    SdkDispatcher::Get().Post(
        _life,
        [op, id, done = std::move(done)] {
            if (op.Finish() && done) done(id);
        },
        _settings.InstallationIdDelay);
    return op;
}

void LocalAnalyticsSdk::ScriptDependencyCheck(DependencyStatus status, SdkDelay delay) {
    // Leaving out the delay resets it to the default SdkDelay; it does not keep the one from the
    // settings.
    _settings.Status = status;
    _settings.CheckDelay = delay;
}

}  // namespace Engine::Sdk
