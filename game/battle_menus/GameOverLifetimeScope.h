#pragma once

#include "engine/core/Ref.h"
#include "game/battle_menus/GameOverView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The game-over banner's scope; the model is the scene's.
class GameOverLifetimeScope : public ChildLifetimeScopeBase {
public:
    GameOverLifetimeScope() = default;
    GameOverLifetimeScope(const GameOverLifetimeScope& other) = default;

    Engine::Ref<GameOverView> _gameOverView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
