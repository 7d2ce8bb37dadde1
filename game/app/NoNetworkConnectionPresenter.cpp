#include "game/app/NoNetworkConnectionPresenter.h"

#include "engine/async/Async.h"
#include "engine/reactive/AddTo.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/Context.h"
#include "framework/services/NetworkManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/NetworkConnectionChecker.h"
#include "game/services/GameTimeScale.h"

NoNetworkConnectionPresenter::NoNetworkConnectionPresenter(Engine::Ref<NoNetworkConnectionView> view,
                                                           std::shared_ptr<NoNetworkConnectionModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    Engine::DisposablePtr visibility =
        _model->Visibility.Subscribe([this](const NoNetworkConnectionVisibility& v) { HandleVisibilityChanged(v); });
    _disposables.Add(Engine::AddTo(visibility, _view.Get()));
    if (NoNetworkConnectionView* v = _view.Get())
        _resumeHandler =
            v->OnApplicationResume.Add([] { NetworkConnectionChecker::Instance().Check(ConnectionCheckKind::Resume); });
}

NoNetworkConnectionPresenter::~NoNetworkConnectionPresenter() {
    Dispose();
}

Engine::Task<void> NoNetworkConnectionPresenter::StartAsync(Engine::CancellationToken cancellation) {
    // Disposing the presenter ends the wait and the loop as well as the scope's own cancellation does.
    Engine::CancellationTokenSource linked =
        Engine::CancellationTokenSource::CreateLinkedTokenSource({cancellation, _cancellationTokenSource.Token()});
    return StartAsyncCore(this, linked.Token());
}

Engine::Task<void> NoNetworkConnectionPresenter::StartAsyncCore(NoNetworkConnectionPresenter* self,
                                                                Engine::CancellationToken token) {
    auto ready = Engine::Async::WaitUntil(&ApplicationManager::IsInitialized, token);
    co_await ready;
    // The network manager fails every check until its first ping cycle has ended, which is a start, not a lost
    // connection: the boot check waits for that cycle, so the overlay never flashes up on a normal start. An
    // unreachable network fails the check whatever the manager says, so it is not waited for.
    auto answered = Engine::Async::WaitUntil(&NetworkManagerHasAnswered, token);
    co_await answered;
    // A cancelled wait throws, so `self` is alive here.
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    self->_disposables.Add(checker.SubscribeCheckResult(
        [self](ConnectionCheckKind kind, ConnectionCheckResult result) { self->HandleCheckResult(kind, result); }));
    checker.Check(ConnectionCheckKind::Boot);
    RunConnectionCheckLoopAsync(token).Forget();
}

Engine::Task<void> NoNetworkConnectionPresenter::RunConnectionCheckLoopAsync(Engine::CancellationToken token) {
    // Unscaled: the game's time stands still while the overlay is up, and only a check can lift it.
    while (!token.IsCancellationRequested()) {
        auto interval = Engine::Async::Delay(CheckIntervalSeconds, Engine::DelayType::Unscaled, token);
        co_await interval;
        NetworkConnectionChecker::Instance().Check(ConnectionCheckKind::ConnectionCheck);
    }
}

bool NoNetworkConnectionPresenter::NetworkManagerHasAnswered() {
    if (Engine::Sdk::SdkRegistry::Get().Network().InternetReachability() ==
        Engine::Sdk::NetworkReachability::NotReachable)
        return true;
    const BrelFramework::Fw::Context* context = BrelFramework::Fw::Context::Instance();
    const auto* manager = context ? context->GetManager<BrelFramework::Fw::NetworkManager>() : nullptr;
    return !manager || manager->MeasuredPing() >= 0.0f;
}

void NoNetworkConnectionPresenter::HandleVisibilityChanged(NoNetworkConnectionVisibility visibility) {
    NoNetworkConnectionView* view = _view.Get();
    if (!view) return;
    if (visibility == NoNetworkConnectionVisibility::Show)
        view->Show();
    else
        view->Hide();
}

void NoNetworkConnectionPresenter::HandleCheckResult(ConnectionCheckKind, ConnectionCheckResult result) {
    const bool wasConnected = _isConnected;
    _isConnected = result == ConnectionCheckResult::Success;
    _model->Visibility.SetValue(_isConnected ? NoNetworkConnectionVisibility::Hide
                                             : NoNetworkConnectionVisibility::Show);
    if (_isConnected != wasConnected) GameTimeScale::SetPaused(!_isConnected);
}

void NoNetworkConnectionPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
    _disposables.Dispose();
    if (NoNetworkConnectionView* view = _view.Get()) view->OnApplicationResume.Remove(_resumeHandler);
    if (!_isConnected) {
        _isConnected = true;
        GameTimeScale::SetPaused(false);
        // No overlay is left to show what the model would claim.
        _model->Visibility.SetValue(NoNetworkConnectionVisibility::Hide);
    }
}
