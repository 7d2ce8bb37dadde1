#pragma once

#include "engine/core/Ref.h"
#include "game/boss_challenge/BossChallengeMenuView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The window's scope; its models and the battle's services come from the scene's root scope.
class BossChallengeMenuLifetimeScope : public ChildLifetimeScopeBase {
public:
    BossChallengeMenuLifetimeScope() = default;
    BossChallengeMenuLifetimeScope(const BossChallengeMenuLifetimeScope& other) = default;

    void SetView(BossChallengeMenuView* view) { _bossChallengeMenuView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<BossChallengeMenuView> _bossChallengeMenuView;
};
