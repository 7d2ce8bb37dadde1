#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class LevelUpMenuBuyView;
class LevelUpMenuView;

// The level-up menu's scope: the menu with its rows and the buy popup. The menu's model, the growth model,
// the money box and the services come from the battle scene's scope.
class LevelUpMenuLifetimeScope : public ChildLifetimeScopeBase {
public:
    LevelUpMenuLifetimeScope() = default;
    LevelUpMenuLifetimeScope(const LevelUpMenuLifetimeScope& other) = default;

    void SetViews(LevelUpMenuView* menu, LevelUpMenuBuyView* buy) {
        _levelUpMenuView = menu;
        _levelUpMenuBuyView = buy;
    }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<LevelUpMenuView> _levelUpMenuView;
    Engine::Ref<LevelUpMenuBuyView> _levelUpMenuBuyView;
};
