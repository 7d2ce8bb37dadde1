/*
 * Forwards the model's wave count and wave index to the gauge's view, from construction until
 * Dispose.
 */
#include "game/battle_menus/BattleProgressPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleProgressView.h"

BattleProgressPresenter::BattleProgressPresenter(Engine::Ref<BattleProgressView> view,
                                                 std::shared_ptr<BattleProgressModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    BattleProgressView* v = _view.Get();
    if (!v || !_model) return;
    Engine::Ref<BattleProgressView> ref = _view;
    // Skip(1) drops the value a reactive property hands over on subscribing, so the model's
    // initial 0 does not reach the view as a wave. The handler looks the view up through its
    // reference each time and does nothing once it is gone.
    _disposables.Add(Engine::AddTo(_model->WaveCount.Skip(1).Subscribe([ref](const int& count) {
        if (BattleProgressView* view = ref.Get()) view->SetProgressMax(count);
    }),
                                   v));
    _disposables.Add(Engine::AddTo(_model->CurrentWaveIndex.Skip(1).Subscribe([ref](const int& index) {
        if (BattleProgressView* view = ref.Get()) view->SetProgress(index);
    }),
                                   v));
}

BattleProgressPresenter::~BattleProgressPresenter() {
    Dispose();
}

void BattleProgressPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
    _disposables.Dispose();
    // The model ends with the presenter, even if others still share the pointer.
    if (_model) _model->Dispose();
}
