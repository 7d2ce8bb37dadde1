/*
 * Lists what the menu's scope can build: two views from the scene, and the presenters, the buy
 * model and the row factory as one shared object each. SetViews has to come before Configure,
 * which reads both views.
 */
#include "game/battle_menus/LevelUpMenuLifetimeScope.h"

#include "game/app/SaveDataService.h"
#include "game/battle_menus/IMoneyBox.h"
#include "game/battle_menus/LevelUpMenuBuyModel.h"
#include "game/battle_menus/LevelUpMenuBuyPresenter.h"
#include "game/battle_menus/LevelUpMenuBuyView.h"
#include "game/battle_menus/LevelUpMenuEntryPoint.h"
#include "game/battle_menus/LevelUpMenuItemFactory.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/LevelUpMenuPresenter.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/services/PlayTimeCounter.h"

void LevelUpMenuLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_levelUpMenuView.Get());
    builder.Register<LevelUpMenuPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_levelUpMenuBuyView.Get());
    builder.Register<LevelUpMenuBuyModel>(Engine::Lifetime::Singleton);
    builder.Register<LevelUpMenuBuyPresenter>(Engine::Lifetime::Singleton);
    // Registered under its interface, since that is the type the menu presenter asks for.
    builder.Register<LevelUpMenuItemFactory>(Engine::Lifetime::Singleton).As<ILevelUpMenuItemFactory>();
    // Its constructor takes both presenters, so starting the entry point is what creates them.
    builder.RegisterEntryPoint<LevelUpMenuEntryPoint>();
}
