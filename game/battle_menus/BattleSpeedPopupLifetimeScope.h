#pragma once

#include "engine/core/Ref.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The speed-up offer's scope; the model and the counters are the battle scene's.
class BattleSpeedPopupLifetimeScope : public ChildLifetimeScopeBase {
public:
    BattleSpeedPopupLifetimeScope() = default;
    BattleSpeedPopupLifetimeScope(const BattleSpeedPopupLifetimeScope& other) = default;

    Engine::Ref<BattleSpeedPopupView> _battleSpeedPopupView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
