#include "game/boss_challenge/BossChallengeLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleBgPresenter.h"
#include "game/battle/BattleBgView.h"
#include "game/battle/BattleCardFactory.h"
#include "game/battle/BattleDeckController.h"
#include "game/battle/InterstitialAdScheduler.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/boss_challenge/BossChallengeBattleFlow.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardViewFactory.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ToggleModel.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/DamageTextFactory.h"
#include "game/combat/EnemyAttackFactory.h"
#include "game/combat/EnemyFactory.h"
#include "game/combat/EnemyService.h"
#include "game/combat/HitEffectFactory.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerAttackBuffModel.h"
#include "game/combat/PlayerAttackFactory.h"
#include "game/combat/PlayerFactory.h"
#include "game/combat/PlayerModel.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"

void BossChallengeLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    using Engine::Lifetime;
    builder.Register<BattlePlayTimeCounter>(Lifetime::Singleton);
    builder.Register<ConfigModel>(Lifetime::Singleton);
    builder.Register<BattleDeckController>(Lifetime::Singleton).As<IBattleDeckController>();
    builder.Register<CardViewFactory>(Lifetime::Singleton).As<ICardViewFactory>();
    builder.Register<CardDetailModel>(Lifetime::Singleton);
    builder.Register<ToggleModel>(Lifetime::Singleton);
    builder.RegisterComponent(_mainCanvas.Get()).As<IMainCanvas>();
    builder.Register<BattlePhaseModel>(Lifetime::Singleton);
    // The enemies hold back their long-range attacks until the lane has fired a card.
    builder.Register<CardLaneModel>(Lifetime::Singleton).As<CardLaneModel, ICardActivationCount>();
    builder.Register<BattleCardFactory>(Lifetime::Singleton).As<IBattleCardFactory>();
    builder.Register<HitEffectFactory>(Lifetime::Singleton).As<IHitEffectFactory, HitEffectFactory>();
    builder.RegisterComponent(_battleSpeedView.Get()).As<IBattleSpeedView>();
    builder.Register<BattleSpeedModel>(Lifetime::Singleton);
    builder.Register<BattleSpeedPresenter>(Lifetime::Singleton);
    builder.Register<BattleSpeedPopupModel>(Lifetime::Singleton);
    builder.Register<AutoRevivePopupModel>(Lifetime::Singleton);
    builder.Register<PlayerModel>(Lifetime::Singleton);
    builder.Register<PlayerGrowthModel>(Lifetime::Singleton);
    builder.Register<PlayerAttackBuffModel>(Lifetime::Singleton);
    builder.Register<PlayerFactory>(Lifetime::Singleton).As<IPlayerFactory>();
    builder.Register<PlayerAttackFactory>(Lifetime::Singleton).As<IPlayerAttackFactory, PlayerAttackFactory>();
    builder.Register<EnemyFactory>(Lifetime::Singleton).As<IEnemyFactory>();
    builder.Register<EnemyAttackFactory>(Lifetime::Singleton).As<IEnemyAttackFactory>();
    builder.Register<EnemyService>(Lifetime::Singleton).As<IEnemyService>();
    builder.Register<CardPickupModel>(Lifetime::Singleton);
    builder.Register<ReadCardListModel>(Lifetime::Singleton);
    builder.Register<GameOverModel>(Lifetime::Singleton);
    builder.Register<MoneyModel>(Lifetime::Singleton);
    builder.Register<CardTokenModel>(Lifetime::Singleton);
    if (MainCanvas* canvas = _mainCanvas.Get()) builder.RegisterComponent(canvas->GetBattleBgView());
    builder.Register<BattleBgModel>(Lifetime::Singleton);
    builder.Register<BattleBgPresenter>(Lifetime::Singleton);
    builder.Register<DamageTextFactory>(Lifetime::Singleton).As<IDamageTextFactory, DamageTextFactory>();
    builder.Register<InterstitialAdScheduler>(Lifetime::Singleton);
    builder.Register<CardBookModel>(Lifetime::Singleton);
    builder.Register<BossHpGaugeModel>(Lifetime::Singleton);
    builder.Register<BossWarningModel>(Lifetime::Singleton);
    builder.Register<BossDefeatedModel>(Lifetime::Singleton);
    builder.RegisterEntryPoint<BossChallengeBattleFlow>().AsSelf();
}
