#pragma once

#include "engine/core/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "game/app/NoNetworkConnectionView.h"

// The no-network overlay's scope: registers the overlay's view and starts its presenter, which takes the
// application's NoNetworkConnectionModel from the parent scope (the application root unless FindParent says
// otherwise). A child scope: it builds in Start, after the scene's scopes have woken.
class NoNetworkConnectionLifetimeScope : public Engine::LifetimeScope {
public:
    NoNetworkConnectionLifetimeScope() { SetAutoBuild(false); }
    NoNetworkConnectionLifetimeScope(const NoNetworkConnectionLifetimeScope& other) = default;

    Engine::Ref<NoNetworkConnectionView> _noNetworkConnectionView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
