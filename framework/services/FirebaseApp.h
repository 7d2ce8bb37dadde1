#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/core/Dictionary.h"
#include "framework/core/ManagerBase.h"

namespace BrelFramework::Fw {

// Brings up the analytics service: runs its dependency check once, then sends the events it was given, in
// order, once the service is known to be available (and drops them when it is not).
class FirebaseApp : public ManagerBase {
public:
    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<FirebaseApp>(); }
    // Starts the dependency check and the installation-id lookup and returns at once.
    void Initialize(Context* context) override;

    // The availability as it stands: false until the check has answered.
    bool IsAvailable() const { return _isAvailable; }
    bool DependencyCheckDone() const { return _dependencyCheckDone; }
    // The availability once known; false when this manager is destroyed first.
    Engine::Task<bool> IsAvailableAsync();
    // None when the service is not available.
    Engine::Task<std::optional<std::string>> GetInstallationIdAsync();

    // Both return at once; the event goes out once the availability is known. The dictionary is read then, not
    // now, so entries its owner adds meanwhile are sent too.
    void LogEvent(std::string eventName, std::string key, std::string value);
    void LogEvent(std::string eventName, std::shared_ptr<const StringDictionary> data);

private:
    static Engine::Task<void> CheckDependenciesAsync(Engine::Ref<FirebaseApp> self,
                                                     Engine::CancellationToken destroyed);
    static Engine::Task<void> LogInstallationIdAsync(Engine::Ref<FirebaseApp> self);
    static Engine::Task<bool> WaitAvailableAsync(FirebaseApp* self, Engine::CancellationToken destroyed);
    static Engine::Task<std::optional<std::string>> InstallationIdAsync(Engine::Ref<FirebaseApp> self);
    static Engine::Task<void> LogEventAsync(Engine::Ref<FirebaseApp> self, std::string eventName, std::string key,
                                            std::string value);
    static Engine::Task<void> LogEventAsync(Engine::Ref<FirebaseApp> self, std::string eventName,
                                            std::shared_ptr<const StringDictionary> data);

    bool _isAvailable = false;
    bool _dependencyCheckDone = false;
};

}  // namespace BrelFramework::Fw
