#pragma once

#include "engine/core/Ref.h"
#include "game/boss_challenge/BossDefeatedView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The banner's scope; the model comes from the scene's root scope.
class BossDefeatedLifetimeScope : public ChildLifetimeScopeBase {
public:
    BossDefeatedLifetimeScope() = default;
    BossDefeatedLifetimeScope(const BossDefeatedLifetimeScope& other) = default;

    void SetView(BossDefeatedView* view) { _bossDefeatedView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<BossDefeatedView> _bossDefeatedView;
};
