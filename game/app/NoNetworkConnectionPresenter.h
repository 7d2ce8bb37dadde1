#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/app/ConnectionCheckKind.h"
#include "game/app/ConnectionCheckResult.h"
#include "game/app/NoNetworkConnectionModel.h"
#include "game/app/NoNetworkConnectionView.h"

// Checks the network once the application is up (Boot), every second after that (ConnectionCheck) and whenever
// the application resumes (Resume). Any failed check, whoever made it, shows the overlay and pauses the game;
// the next success hides it and lifts that pause. It holds at most one pause, whatever the results in between.
//
// The overlay's scope may end before the application: disposing the presenter then removes its result handler
// from the process-wide checker and lifts the pause it holds, which would otherwise freeze the game for good.
// The model is the application's and stays usable for the next overlay.
class NoNetworkConnectionPresenter : public Engine::IAsyncStartable, public Engine::IDisposable {
public:
    static constexpr float CheckIntervalSeconds = 1.0f;

    using Dependencies = Engine::Deps<Engine::Ref<NoNetworkConnectionView>, NoNetworkConnectionModel>;
    NoNetworkConnectionPresenter(Engine::Ref<NoNetworkConnectionView> view,
                                 std::shared_ptr<NoNetworkConnectionModel> model);
    ~NoNetworkConnectionPresenter() override;
    NoNetworkConnectionPresenter(const NoNetworkConnectionPresenter&) = delete;
    NoNetworkConnectionPresenter& operator=(const NoNetworkConnectionPresenter&) = delete;

    Engine::Task<void> StartAsync(Engine::CancellationToken cancellation) override;
    void Dispose() override;

private:
    // The network manager (when there is one and the network is reachable) has ended its first ping cycle.
    static bool NetworkManagerHasAnswered();
    static Engine::Task<void> StartAsyncCore(NoNetworkConnectionPresenter* self, Engine::CancellationToken token);
    static Engine::Task<void> RunConnectionCheckLoopAsync(Engine::CancellationToken token);
    void HandleVisibilityChanged(NoNetworkConnectionVisibility visibility);
    void HandleCheckResult(ConnectionCheckKind kind, ConnectionCheckResult result);

    Engine::CancellationTokenSource _cancellationTokenSource;
    Engine::Ref<NoNetworkConnectionView> _view;
    std::shared_ptr<NoNetworkConnectionModel> _model;
    bool _isConnected = true;
    bool _disposed = false;
    Engine::Event<>::Id _resumeHandler = 0;
    Engine::CompositeDisposable _disposables;
};
