#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class LevelUpMenuButtonView;

// The HUD level-up button's scope (its notice); the growth model and the money box come from the scene.
class LevelUpMenuButtonLifetimeScope : public ChildLifetimeScopeBase {
public:
    LevelUpMenuButtonLifetimeScope() = default;
    LevelUpMenuButtonLifetimeScope(const LevelUpMenuButtonLifetimeScope& other) = default;

    void SetView(LevelUpMenuButtonView* view) { _levelUpMenuButtonView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<LevelUpMenuButtonView> _levelUpMenuButtonView;
};
