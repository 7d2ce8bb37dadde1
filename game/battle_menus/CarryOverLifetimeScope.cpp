/*
 * Registers what the carry-over window needs in its own container: three view components from the
 * scene object, a presenter for each, and the sort order. The entry point ties them together by
 * depending on all three presenters.
 */
#include "game/battle_menus/CarryOverLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/CarryOverEntryPoint.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/CarryOverPresenter.h"
#include "game/battle_menus/CarryOverView.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/ISelectCardFactory.h"
#include "game/cards/SortButtonPresenter.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/cards/TogglePresenter.h"
#include "game/cards/ToggleView.h"
#include "game/services/PlayTimeCounter.h"

void CarryOverLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    // The view references must already be set, as CarryOverAssets::Build does.
    builder.RegisterComponent(_carryOverView.Get());
    builder.Register<CarryOverPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_sortButtonView.Get());
    builder.Register<SortOrderModel>(Engine::Lifetime::Singleton);
    builder.Register<SortButtonPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_toggleView.Get());
    // ToggleModel is not registered here, so it has to come from an enclosing scope.
    builder.Register<TogglePresenter>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<CarryOverEntryPoint>();
}
