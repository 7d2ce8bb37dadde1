#pragma once

#include "engine/core/Ref.h"
#include "game/boss_challenge/BossHpGaugeView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The gauge's scope; the model comes from the scene's root scope.
class BossHpGaugeLifetimeScope : public ChildLifetimeScopeBase {
public:
    BossHpGaugeLifetimeScope() = default;
    BossHpGaugeLifetimeScope(const BossHpGaugeLifetimeScope& other) = default;

    void SetView(BossHpGaugeView* view) { _bossHpGaugeView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<BossHpGaugeView> _bossHpGaugeView;
};
