#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class GameOverState : int {
    Show = 0,
    ShowDefeat = 1,  // the boss challenge's form
    Hide = 2,
};

// The game-over banner; the flow that shows it decides what follows and hides it on a revive.
class GameOverModel : public Engine::IDisposable {
public:
    GameOverModel() = default;
    GameOverModel(const GameOverModel&) = delete;
    GameOverModel& operator=(const GameOverModel&) = delete;

    Engine::ReactiveProperty<GameOverState> State{GameOverState::Hide};

    void Show(bool defeat) { State.SetValue(defeat ? GameOverState::ShowDefeat : GameOverState::Show); }
    void Hide() { State.SetValue(GameOverState::Hide); }
    void Dispose() override { State.Dispose(); }
};
