/*
 * Fills a battle scope's container with the services, models, factories and presenters that battle
 * scenes share, then with the conductor that runs them. Each type is registered once as a
 * singleton, so its consumers within one container work on the same instance and share its state.
 * Objects that already exist in the scene, such as the screen and the speed view, are handed over
 * as components instead of being constructed. Factories and services with an interface are
 * registered under it, so that consumers do not depend on the concrete class.
 */
#include "game/battle/BattleScopeRegistry.h"

#include "game/app/SaveDataService.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleBgPresenter.h"
#include "game/battle/BattleBgView.h"
#include "game/battle/BattleCardFactory.h"
#include "game/battle/BattleConductor.h"
#include "game/battle/BattleDeckController.h"
#include "game/battle/BattleMoneyBox.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle/InterstitialAdScheduler.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardViewFactory.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/SelectCardFactory.h"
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

// Either pointer may be null, independently of the other, and then only the registrations of that
// component are skipped. With both null the models, factories and presenters are still listed, but
// IMainCanvas, the background view and IBattleSpeedView are not. The interstitial scheduler also
// takes the countdown, the save data service and the overall play time counter, which are not
// registered here, so the scope using this list has to supply them.
void BattleScopeRegistry::RegisterShared(Engine::ContainerBuilder& builder, MainCanvas* canvas,
                                         BattleSpeedView* speedView) {
    using Engine::Lifetime;
    builder.Register<BattlePlayTimeCounter>(Lifetime::Singleton);
    builder.Register<ConfigModel>(Lifetime::Singleton);
    // Registered under the interface alone, so constructors should ask for IBattleDeckController.
    // Where a concrete type has to be resolvable as well, the As list names it explicitly, as it
    // does for CardLaneModel and HitEffectFactory.
    builder.Register<BattleDeckController>(Lifetime::Singleton).As<IBattleDeckController>();
    builder.Register<CardViewFactory>(Lifetime::Singleton).As<ICardViewFactory>();
    builder.Register<CardDetailModel>(Lifetime::Singleton);
    builder.Register<ToggleModel>(Lifetime::Singleton);
    if (canvas) builder.RegisterComponent(canvas).As<IMainCanvas>();
    builder.Register<BattlePhaseModel>(Lifetime::Singleton);
    // The enemies hold back their long-range attacks until the lane has fired a card.
    builder.Register<CardLaneModel>(Lifetime::Singleton).As<CardLaneModel, ICardActivationCount>();
    builder.Register<BattleCardFactory>(Lifetime::Singleton).As<IBattleCardFactory>();
    builder.Register<HitEffectFactory>(Lifetime::Singleton).As<IHitEffectFactory, HitEffectFactory>();
    builder.Register<BattleProgressModel>(Lifetime::Singleton);
    if (speedView) builder.RegisterComponent(speedView).As<IBattleSpeedView>();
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
    builder.Register<MergeCardListModel>(Lifetime::Singleton);
    builder.Register<MergeTutorialModel>(Lifetime::Singleton);
    builder.Register<SelectCardFactory>(Lifetime::Singleton).As<ISelectCardFactory>();
    builder.Register<GameOverModel>(Lifetime::Singleton);
    builder.Register<CarryOverModel>(Lifetime::Singleton);
    builder.Register<MoneyModel>(Lifetime::Singleton);
    builder.Register<CardTokenModel>(Lifetime::Singleton);
    // The check is repeated because the background view is fetched through the canvas, which would
    // dereference null in a scene without a screen.
    if (canvas) builder.RegisterComponent(canvas->GetBattleBgView());
    builder.Register<BattleBgModel>(Lifetime::Singleton);
    builder.Register<BattleBgPresenter>(Lifetime::Singleton);
    builder.Register<LevelUpMenuModel>(Lifetime::Singleton);
    builder.Register<DamageTextFactory>(Lifetime::Singleton).As<IDamageTextFactory, DamageTextFactory>();
    // Its constructor subscribes to the frame updates, so the instance works from its creation
    // until Dispose. Keep it to one per scope: a second one would tick the same countdown twice in
    // a frame.
    builder.Register<InterstitialAdScheduler>(Lifetime::Singleton);
    builder.Register<CardBookModel>(Lifetime::Singleton);
    // The level-up screens spend the battle's money through their own view of it.
    builder.Register<BattleMoneyBox>(Lifetime::Singleton).As<IMoneyBox>();
}

// RegisterConductor calls this after registering the mode, so one container holds both the
// conductor and the IBattleMode it consults. Being defined here, it spares the header's template
// from needing the definition of BattleConductor. AsSelf lets other classes ask for the conductor
// by its own type.
void BattleScopeRegistry::RegisterConductorEntry(Engine::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<BattleConductor>().AsSelf();
}
