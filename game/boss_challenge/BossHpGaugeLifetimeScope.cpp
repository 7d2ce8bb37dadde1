/*
 * Registers the gauge view, when one is set, and the presenter that links it to the model.
 */
#include "game/boss_challenge/BossHpGaugeLifetimeScope.h"

#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BossHpGaugePresenter.h"

void BossHpGaugeLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    if (BossHpGaugeView* view = _bossHpGaugeView.Get()) builder.RegisterComponent(view);
    builder.RegisterEntryPoint<BossHpGaugePresenter>();
}
