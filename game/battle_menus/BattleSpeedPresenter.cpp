/*
 * Joins the speed model to its button and to the game's time scale. A tap cycles the model, whose
 * Speed then comes back through OnSpeedChanged to update label and base speed together, so the tap
 * handler touches neither itself.
 */
#include "game/battle_menus/BattleSpeedPresenter.h"

#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/services/GameTimeScale.h"

BattleSpeedPresenter::BattleSpeedPresenter(Engine::Ref<IBattleSpeedView> view, std::shared_ptr<BattleSpeedModel> model,
                                           std::shared_ptr<SaveDataService> saveDataService)
    : _view(std::move(view)), _model(std::move(model)), _saveDataService(std::move(saveDataService)) {
    if (!_model) return;
    _disposables.Add(_model->Speed.Subscribe([this](float speed) { OnSpeedChanged(speed); }));
    if (IBattleSpeedView* v = _view.Get()) v->Setup([this] { OnClicked(); });
}

BattleSpeedPresenter::~BattleSpeedPresenter() {
    Dispose();
}

void BattleSpeedPresenter::OnSpeedChanged(float speed) {
    // The subscription lives as long as the button.
    IBattleSpeedView* view = _view.Get();
    // With the view gone the base speed is left as it was, too.
    if (!view) return;
    view->SetSpeed(speed);
    GameTimeScale::SetBaseSpeed(speed);
}

void BattleSpeedPresenter::OnClicked() {
    if (_disposed) return;
    // The model is not null here: the constructor hands out this action only after checking it.
    // Without a battle save the speed still changes but is not kept.
    const int index = _model->CycleSpeed();
    if (const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr)
        battle->SetBattleSpeedIndex(index);
}

void BattleSpeedPresenter::Dispose() {
    if (_disposed) return;
    // Set first, so the destructor's call after an explicit Dispose returns at once.
    _disposed = true;
    _disposables.Dispose();
    if (_model) _model->Dispose();
}
