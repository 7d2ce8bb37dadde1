#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// The HUD level-up button's notice: some ladder's next level is affordable.
class LevelUpMenuButtonModel : public Engine::IDisposable {
public:
    LevelUpMenuButtonModel() = default;
    LevelUpMenuButtonModel(const LevelUpMenuButtonModel&) = delete;
    LevelUpMenuButtonModel& operator=(const LevelUpMenuButtonModel&) = delete;

    Engine::ReactiveProperty<bool> Notice{false};
    void Dispose() override { Notice.Dispose(); }
};
