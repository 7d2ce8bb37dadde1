/*
 * Registers the warning banner's view, if set, and the presenter that drives it.
 */
#include "game/boss_challenge/BossWarningLifetimeScope.h"

#include "game/boss_challenge/BossWarningPresenter.h"

void BossWarningLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    if (BossWarningView* view = _bossWarningView.Get()) builder.RegisterComponent(view);
    builder.RegisterEntryPoint<BossWarningPresenter>();
}
