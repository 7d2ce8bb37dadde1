/*
 * Connects the boss gauge's model to its view: the constructor subscribes to visibility and HP
 * changes, and each callback forwards the value to the view. Disposal cancels the token source and
 * disposes the model.
 */
#include "game/boss_challenge/BossHpGaugePresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BossHpGaugeView.h"

BossHpGaugePresenter::BossHpGaugePresenter(Engine::Ref<BossHpGaugeView> view, std::shared_ptr<BossHpGaugeModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    BossHpGaugeView* v = _view.Get();
    // With either side missing nothing is subscribed, yet Dispose still works.
    if (!_model || !v) return;
    // The current Hide arrives at once and hides the gauge.
    Engine::AddTo(_model->Visibility.Subscribe([this](BossHpGaugeVisibility value) {
        // Looked up anew on each call, as the view may be gone by then.
        if (BossHpGaugeView* gauge = _view.Get()) value == BossHpGaugeVisibility::Show ? gauge->Show() : gauge->Hide();
    }),
                  v);
    Engine::AddTo(_model->HpUpdated.Subscribe([this](const BossHpUpdate& update) {
        if (BossHpGaugeView* gauge = _view.Get()) gauge->SetGauge(update.Hp, update.Ratio, update.KeepDamage);
    }),
                  v);
}

BossHpGaugePresenter::~BossHpGaugePresenter() {
    Dispose();
}

void BossHpGaugePresenter::Dispose() {
    // The destructor calls this too, so the flag turns a second call into a no-op.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
