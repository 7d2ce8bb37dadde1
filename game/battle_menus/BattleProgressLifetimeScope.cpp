/*
 * Registers the gauge's view and, as an entry point, the presenter that feeds it from the model.
 */
#include "game/battle_menus/BattleProgressLifetimeScope.h"

#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleProgressPresenter.h"

void BattleProgressLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_battleProgressView.Get());
    builder.RegisterEntryPoint<BattleProgressPresenter>().AsSelf();
}
