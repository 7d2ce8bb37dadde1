/*
 * Registers the popup's view, a single presenter and the entry point that asks for that presenter,
 * which no other registration here depends on.
 */
#include "game/cards/CardDetailLifetimeScope.h"

#include "game/app/SaveDataService.h"
#include "game/cards/CardDetailEntryPoint.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardDetailPresenter.h"
#include "game/cards/CardDetailView.h"

void CardDetailLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_cardDetailView.Get());
    builder.Register<CardDetailPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<CardDetailEntryPoint>();
}
