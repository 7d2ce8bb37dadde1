/*
 * Registers the banner's view, a single presenter for the scope and the entry point that takes
 * that presenter as its dependency.
 */
#include "game/battle_menus/GameOverLifetimeScope.h"

#include "game/battle_menus/GameOverEntryPoint.h"
#include "game/battle_menus/GameOverPresenter.h"

void GameOverLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_gameOverView.Get());
    builder.Register<GameOverPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<GameOverEntryPoint>();
}
