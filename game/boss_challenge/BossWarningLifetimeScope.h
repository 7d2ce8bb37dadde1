#pragma once

#include "engine/core/Ref.h"
#include "game/boss_challenge/BossWarningView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The banner's scope; the model comes from the scene's root scope.
class BossWarningLifetimeScope : public ChildLifetimeScopeBase {
public:
    BossWarningLifetimeScope() = default;
    BossWarningLifetimeScope(const BossWarningLifetimeScope& other) = default;

    void SetView(BossWarningView* view) { _bossWarningView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<BossWarningView> _bossWarningView;
};
