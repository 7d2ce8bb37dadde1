/*
 * Fills the scene's container in order: the shared battle services with the canvas and speed view,
 * the boss challenge's parts, then the conductor with BossChallengeBattleFlow as its mode.
 */
#include "game/boss_challenge/BossChallengeLifetimeScope.h"

#include "game/battle/BattleScopeRegistry.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/boss_challenge/BossChallengeBattleFlow.h"
#include "game/boss_challenge/BossChallengeParts.h"

void BossChallengeLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    BattleScopeRegistry::RegisterShared(builder, _mainCanvas.Get(), _battleSpeedView.Get());
    BossChallengeParts::Register(builder);
    BattleScopeRegistry::RegisterConductor<BossChallengeBattleFlow>(builder);
}
