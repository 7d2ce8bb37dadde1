/*
 * Registers the view set earlier through SetView, one shared notice model and the presenter that
 * joins them, so SetView has to run before the container calls Configure.
 */
#include "game/battle_menus/LevelUpMenuButtonLifetimeScope.h"

#include "game/battle_menus/IMoneyBox.h"
#include "game/battle_menus/LevelUpMenuButtonModel.h"
#include "game/battle_menus/LevelUpMenuButtonPresenter.h"
#include "game/battle_menus/LevelUpMenuButtonView.h"
#include "game/battle_menus/PlayerGrowthModel.h"

void LevelUpMenuButtonLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_levelUpMenuButtonView.Get());
    builder.Register<LevelUpMenuButtonModel>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<LevelUpMenuButtonPresenter>().AsSelf();
}
