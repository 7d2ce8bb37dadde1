/*
 * Registers the popup's view and starts its presenter, which can also be resolved by type.
 */
#include "game/cards/ConfigLifetimeScope.h"

#include "game/app/SaveDataService.h"
#include "game/cards/ConfigPresenter.h"

void ConfigLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_configView.Get());
    builder.RegisterEntryPoint<ConfigPresenter>().AsSelf();
}
