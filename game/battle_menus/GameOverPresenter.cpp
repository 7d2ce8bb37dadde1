/*
 * Turns changes of the model's State into calls on the banner's view. Without a view or a model it
 * subscribes to nothing.
 */
#include "game/battle_menus/GameOverPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/battle_menus/GameOverView.h"

GameOverPresenter::GameOverPresenter(Engine::Ref<GameOverView> view, std::shared_ptr<GameOverModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    GameOverView* v = _view.Get();
    if (!v || !_model) return;
    // Skip(1) leaves out the first value delivered, so the banner reacts to changes alone.
    _disposables.Add(Engine::AddTo(
        _model->State.Skip(1).Subscribe([this](const GameOverState& state) { OnStateChanged(state); }), v));
}

GameOverPresenter::~GameOverPresenter() {
    Dispose();
}

void GameOverPresenter::OnStateChanged(GameOverState state) {
    GameOverView* view = _view.Get();
    if (!view) return;
    switch (state) {
        case GameOverState::Show:
            view->Show(false);
            break;
        case GameOverState::ShowDefeat:
            view->Show(true);
            break;
        case GameOverState::Hide:
            view->Hide();
            break;
    }
}

void GameOverPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The subscription ends before the State it listens to is disposed. The model's State is
    // disposed here as well, so it cannot outlast this presenter's Dispose.
    _disposables.Dispose();
    if (_model) _model->State.Dispose();
}
