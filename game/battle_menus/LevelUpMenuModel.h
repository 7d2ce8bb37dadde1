#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class LevelUpMenuState : int {
    ShowMenu = 0,
    ShowMenuAndStartButton = 1,
    ShowStartButtonOnly = 2,
    Hide = 3,
};

// How the level-up menu is open, if at all; the menu's close and start buttons set it back to Hide.
class LevelUpMenuModel : public Engine::IDisposable {
public:
    LevelUpMenuModel() = default;
    LevelUpMenuModel(const LevelUpMenuModel&) = delete;
    LevelUpMenuModel& operator=(const LevelUpMenuModel&) = delete;

    Engine::ReactiveProperty<LevelUpMenuState> State{LevelUpMenuState::Hide};

    void ShowMenu() { State.SetValue(LevelUpMenuState::ShowMenu); }
    void ShowMenuAndStartButton() { State.SetValue(LevelUpMenuState::ShowMenuAndStartButton); }
    void ShowStartButtonOnly() { State.SetValue(LevelUpMenuState::ShowStartButtonOnly); }
    bool IsShown() const { return State.Value() != LevelUpMenuState::Hide; }
    void Dispose() override { State.Dispose(); }
};
