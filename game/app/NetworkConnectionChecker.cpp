/*
 * Keeps one shared checker that turns the platform's reachability and the network manager's state
 * into a result. Check decides the result and ReportCheckResult spreads it: handlers first, then
 * either the one-time success handlers and a reset of the counts, or one more recorded failure.
 * Initialisation runs in the background, and until it has finished, checks rest on reachability
 * alone.
 */
#include "game/app/NetworkConnectionChecker.h"

#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/services/NetworkManager.h"

namespace {
std::shared_ptr<NetworkConnectionChecker>& Held() {
    static std::shared_ptr<NetworkConnectionChecker> held;
    return held;
}
}  // namespace

NetworkConnectionChecker& NetworkConnectionChecker::Instance() {
    std::shared_ptr<NetworkConnectionChecker>& held = Held();
    // The constructor is private, so std::make_shared could not call it.
    if (!held) held.reset(new NetworkConnectionChecker());
    if (!held->_isInitialized) InitializeAsync(held).Forget();
    return *held;
}

void NetworkConnectionChecker::ResetInstance() {
    Held().reset();
}

Engine::Task<void> NetworkConnectionChecker::InitializeAsync(std::weak_ptr<NetworkConnectionChecker> self) {
    // Runs up to its first wait inside the Instance call, so the counts are replaced before that call returns.
    if (auto checker = self.lock()) checker->_failureStats = ConnectionFailureStats{};
    BrelFramework::Fw::Context* context = co_await BrelFramework::Fw::Context::GetContextAsync();
    // Locked again because ResetInstance may have dropped the checker during the wait. Without a
    // context the flag stays false, so a later Instance call tries again.
    auto checker = self.lock();
    if (!checker || !context) co_return;
    checker->_networkManager = context->GetNetworkManager();
    checker->_isInitialized = true;
}

Engine::DisposablePtr NetworkConnectionChecker::SubscribeCheckResult(
    std::function<void(ConnectionCheckKind, ConnectionCheckResult)> handler) {
    const auto id = OnCheckResult.Add(std::move(handler));
    std::weak_ptr<NetworkConnectionChecker> self = weak_from_this();
    return Engine::Disposable::Create([self, id] {
        if (auto checker = self.lock()) checker->OnCheckResult.Remove(id);
    });
}

bool NetworkConnectionChecker::Check(ConnectionCheckKind kind) {
    return ReportCheckResult(kind, CheckReachability());
}

bool NetworkConnectionChecker::ReportCheckResult(ConnectionCheckKind kind, ConnectionCheckResult result) {
    // Handlers run before the counts change, so FailureStats read inside one does not yet include
    // this report.
    OnCheckResult.Invoke(kind, result);
    if (result == ConnectionCheckResult::Success)
        HandleSuccess();
    else
        _failureStats.Record(kind, result);
    return result == ConnectionCheckResult::Success;
}

ConnectionCheckResult NetworkConnectionChecker::CheckReachability() const {
    if (Engine::Sdk::SdkRegistry::Get().Network().InternetReachability() ==
        Engine::Sdk::NetworkReachability::NotReachable)
        return ConnectionCheckResult::FailReachability;
    // With no manager this test is skipped. A ping of 0 fails only while the manager is also not
    // connected; a ping of 35 passes either way.
    if (const BrelFramework::Fw::NetworkManager* manager = _networkManager.Get())
        if (!(manager->Ping() > 0.0f) && !manager->IsNetworkConnected())
            return ConnectionCheckResult::FailNetworkManager;
    return ConnectionCheckResult::Success;
}

void NetworkConnectionChecker::HandleSuccess() {
    // Runs before the reset below, so these handlers can still read the failures that led up to
    // this success.
    OnNextSuccess.Invoke();
    OnNextSuccess.Clear();
    if (_failureStats.TotalCount > 0) _failureStats.Reset();
}
