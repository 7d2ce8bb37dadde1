#pragma once

#include "engine/core/Ref.h"
#include "engine/di/LifetimeScope.h"

class MainCanvas;
class BattleSpeedView;

// The battle scene's root scope: one of each of the scene's services and models, under the application's root
// scope. The popups and HUD widgets of the scene build child scopes that take their models from here.
class BattleLifetimeScope : public Engine::LifetimeScope {
public:
    BattleLifetimeScope() = default;
    BattleLifetimeScope(const BattleLifetimeScope& other) = default;

    // Scene data.
    Engine::Ref<MainCanvas> _mainCanvas;
    Engine::Ref<BattleSpeedView> _battleSpeedView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
