#pragma once

#include "engine/core/Ref.h"
#include "game/boss_challenge/BossChallengeButtonView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The HUD button's scope; the key model comes from the application's root scope.
class BossChallengeButtonLifetimeScope : public ChildLifetimeScopeBase {
public:
    BossChallengeButtonLifetimeScope() = default;
    BossChallengeButtonLifetimeScope(const BossChallengeButtonLifetimeScope& other) = default;

    void SetView(BossChallengeButtonView* view) { _bossChallengeButtonView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<BossChallengeButtonView> _bossChallengeButtonView;
};
