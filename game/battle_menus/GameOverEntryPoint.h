#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class GameOverPresenter;

// Brings the game-over presenter to life when its scope is built.
class GameOverEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<GameOverPresenter>;
    explicit GameOverEntryPoint(std::shared_ptr<GameOverPresenter> presenter) : _presenter(std::move(presenter)) {}

    void Start() override {}
    void Dispose() override {}

private:
    std::shared_ptr<GameOverPresenter> _presenter;
};
