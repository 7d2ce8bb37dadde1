/*
 * Declares the link between the wave model and the gauge's view. The subscriptions are made in the
 * constructor and held until Dispose, which the destructor calls as well.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"

class BattleProgressModel;
class BattleProgressView;

// Hands the stage's wave count and every wave set up to the wave gauge.
class BattleProgressPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<BattleProgressView>, BattleProgressModel>;
    BattleProgressPresenter(Engine::Ref<BattleProgressView> view, std::shared_ptr<BattleProgressModel> model);
    ~BattleProgressPresenter() override;
    BattleProgressPresenter(const BattleProgressPresenter&) = delete;
    BattleProgressPresenter& operator=(const BattleProgressPresenter&) = delete;

    // Empty because the constructor has already subscribed; being an entry point calls for the
    // method.
    void Initialize() override {}
    void Dispose() override;

private:
    Engine::Ref<BattleProgressView> _view;
    std::shared_ptr<BattleProgressModel> _model;
    Engine::CancellationTokenSource _cancellationTokenSource;
    Engine::CompositeDisposable _disposables;
    // Lets Dispose run its work once, although both an owner and the destructor may call it.
    bool _disposed = false;
};
