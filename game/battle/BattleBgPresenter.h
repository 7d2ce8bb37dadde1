#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleBgView.h"

// Connects the background model to its view: a scroll request starts the view's scroll, whose end stops the
// model again; every background id is shown.
class BattleBgPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<BattleBgView>, BattleBgModel>;

    BattleBgPresenter(Engine::Ref<BattleBgView> view, std::shared_ptr<BattleBgModel> model);
    ~BattleBgPresenter() override;
    BattleBgPresenter(const BattleBgPresenter&) = delete;
    BattleBgPresenter& operator=(const BattleBgPresenter&) = delete;

    void Dispose() override;

private:
    void OnScrollStateChanged(BattleBgScrollState state);
    void OnScrollFinished();

    Engine::Ref<BattleBgView> _view;
    std::shared_ptr<BattleBgModel> _model;
    Engine::CancellationTokenSource _cancellation;
    bool _disposed = false;
};
