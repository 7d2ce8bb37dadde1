/*
 * Registers the boss challenge's models and banners in a battle scope, and hooks that registration
 * into the battle scene.
 */
#include "game/boss_challenge/BossChallengeParts.h"

#include "engine/di/ContainerBuilder.h"
#include "game/battle/BattleLifetimeScope.h"
#include "game/boss_challenge/BossBanners.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BossWarningModel.h"

void BossChallengeParts::Register(Engine::ContainerBuilder& builder) {
    using Engine::Lifetime;
    builder.Register<BossHpGaugeModel>(Lifetime::Singleton);
    // One instance under two types: a Show through IBossChallengeMenu reaches the same model that
    // the presenter watches.
    builder.Register<BossChallengeMenuModel>(Lifetime::Singleton).As<IBossChallengeMenu>().AsSelf();
    builder.Register<BossWarningModel>(Lifetime::Singleton);
    builder.Register<BossDefeatedModel>(Lifetime::Singleton);
    builder.Register<BossBanners>(Lifetime::Singleton).As<IBossBanners>();
}

void BossChallengeParts::InstallIntoBattle() {
    // Only the function's address is stored here; Register itself runs later, with the builder it
    // is given.
    BattleLifetimeScope::SetExtension(&Register);
}
