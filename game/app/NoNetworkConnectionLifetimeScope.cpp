/*
 * Registers the overlay's view before the presenter's entry point, which takes that view in its
 * constructor.
 */
#include "game/app/NoNetworkConnectionLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "game/app/NoNetworkConnectionPresenter.h"

void NoNetworkConnectionLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_noNetworkConnectionView.Get());
    builder.RegisterEntryPoint<NoNetworkConnectionPresenter>();
}
