#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "game/app/ConnectionCheckKind.h"
#include "game/app/ConnectionCheckResult.h"
#include "game/app/ConnectionFailureStats.h"

namespace BrelFramework::Fw {
class NetworkManager;
}

// The game's one answer to "is the network usable?". The platform's reachability decides first; when the
// internet is reachable, the framework's network manager (taken from the boot context) can still fail the check
// before it has had an answer. Every result goes to every handler, and failures are counted until the next
// success.
//
// One checker for the whole process, made by the first Instance call. Until an initialisation run has taken the
// network manager, every Instance call starts one more run, and each run begins by replacing the failure counts
// with an empty record.
class NetworkConnectionChecker : public std::enable_shared_from_this<NetworkConnectionChecker> {
public:
    NetworkConnectionChecker(const NetworkConnectionChecker&) = delete;
    NetworkConnectionChecker& operator=(const NetworkConnectionChecker&) = delete;

    static NetworkConnectionChecker& Instance();
    // Forgets the checker with its handlers and counts (tests, or a new runtime).
    static void ResetInstance();

    // Decides the result now (never waits for the network) and reports it; true exactly on Success.
    bool Check(ConnectionCheckKind kind);
    // Reports a result the caller decided: the handlers first, then the counts; true exactly on Success. A
    // handler that throws ends the report there, with the counts unchanged.
    bool ReportCheckResult(ConnectionCheckKind kind, ConnectionCheckResult result);

    // Called with the kind and result of every report, in the order the handlers were added. The checker never
    // removes a handler: its owner does.
    Engine::Event<ConnectionCheckKind, ConnectionCheckResult> OnCheckResult;
    // Adds a handler to OnCheckResult; disposing the result removes it from this checker (nothing once the
    // checker is gone), so an owner that ends before the process leaves no handler behind.
    Engine::DisposablePtr SubscribeCheckResult(std::function<void(ConnectionCheckKind, ConnectionCheckResult)> handler);
    // All are called at the next Success report, then the list is emptied.
    Engine::Event<> OnNextSuccess;

    const ConnectionFailureStats& FailureStats() const { return _failureStats; }
    bool IsInitialized() const { return _isInitialized; }

private:
    NetworkConnectionChecker() = default;

    ConnectionCheckResult CheckReachability() const;
    void HandleSuccess();
    static Engine::Task<void> InitializeAsync(std::weak_ptr<NetworkConnectionChecker> self);

    // None when the manager list holds no network manager, and once that manager is destroyed.
    Engine::Ref<BrelFramework::Fw::NetworkManager> _networkManager;
    ConnectionFailureStats _failureStats;
    bool _isInitialized = false;
};
