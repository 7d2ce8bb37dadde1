#pragma once

#include "engine/core/Ref.h"
#include "engine/di/LifetimeScope.h"

class MainCanvas;
class BattleSpeedView;

// The boss challenge scene's root scope: the battle's services and models for one boss fight, under the
// application's root scope. The popups and HUD widgets of the scene build child scopes that take their models
// from here.
class BossChallengeLifetimeScope : public Engine::LifetimeScope {
public:
    BossChallengeLifetimeScope() = default;
    BossChallengeLifetimeScope(const BossChallengeLifetimeScope& other) = default;

    // Scene data.
    Engine::Ref<MainCanvas> _mainCanvas;
    Engine::Ref<BattleSpeedView> _battleSpeedView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
