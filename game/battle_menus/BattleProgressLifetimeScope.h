#pragma once

#include "engine/core/Ref.h"
#include "game/battle_menus/BattleProgressView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The wave gauge's scope; the model is the battle scene's.
class BattleProgressLifetimeScope : public ChildLifetimeScopeBase {
public:
    BattleProgressLifetimeScope() = default;
    BattleProgressLifetimeScope(const BattleProgressLifetimeScope& other) = default;

    Engine::Ref<BattleProgressView> _battleProgressView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
