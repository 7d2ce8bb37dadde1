/*
 * Registers the defeated banner's view, when one is set, and the presenter that works on it.
 */
#include "game/boss_challenge/BossDefeatedLifetimeScope.h"

#include "game/boss_challenge/BossDefeatedPresenter.h"

void BossDefeatedLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    if (BossDefeatedView* view = _bossDefeatedView.Get()) builder.RegisterComponent(view);
    builder.RegisterEntryPoint<BossDefeatedPresenter>();
}
