/*
 * Declares the link between the game-over state and its banner, which works from construction
 * until Dispose and offers no other public operation.
 */
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/GameOverModel.h"

class GameOverView;

// Shows and hides the game-over banner as the battle's flow sets its state.
class GameOverPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<GameOverView>, GameOverModel>;
    GameOverPresenter(Engine::Ref<GameOverView> view, std::shared_ptr<GameOverModel> model);
    ~GameOverPresenter() override;
    GameOverPresenter(const GameOverPresenter&) = delete;
    GameOverPresenter& operator=(const GameOverPresenter&) = delete;

    void Dispose() override;

private:
    void OnStateChanged(GameOverState state);

    Engine::Ref<GameOverView> _view;
    std::shared_ptr<GameOverModel> _model;
    // Holds the State subscription, whose handler captures `this`; it must be released before the
    // presenter goes, which the destructor does through Dispose.
    Engine::CompositeDisposable _disposables;
    bool _disposed = false;
};
