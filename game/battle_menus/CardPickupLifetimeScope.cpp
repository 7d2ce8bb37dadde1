/*
 * Wires the pickup window's scope. The view and the switch are ready components from the built
 * template, the two presenters are one per scope, and the entry point ties them together.
 */
#include "game/battle_menus/CardPickupLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/CardPickupEntryPoint.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CardPickupPresenter.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/ISelectCardFactory.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ToggleModel.h"
#include "game/cards/TogglePresenter.h"
#include "game/cards/ToggleView.h"
#include "game/services/PlayTimeCounter.h"

void CardPickupLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_cardPickupView.Get());
    // Registering a singleton does not by itself create it. CardPickupEntryPoint depends on both
    // presenters, so making the entry point makes them and starts their subscriptions.
    builder.Register<CardPickupPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_toggleView.Get());
    builder.Register<TogglePresenter>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<CardPickupEntryPoint>();
}
