/*
 * Registers what the book's presenter needs from its own scope. Both factories are singletons, so
 * the one cell template is loaded once for the whole book, and the presenter runs as an entry
 * point.
 */
#include "game/cards/CardBookLifetimeScope.h"

#include "game/app/SaveDataService.h"
#include "game/cards/CardBookCardViewFactory.h"
#include "game/cards/CardBookPresenter.h"
#include "game/cards/CardBookTabViewFactory.h"
#include "game/cards/CardBookView.h"
#include "game/combat/CardTokenModel.h"

void CardBookLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_cardBookView.Get());
    builder.Register<CardBookTabViewFactory>(Engine::Lifetime::Singleton);
    builder.Register<CardBookCardViewFactory>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<CardBookPresenter>().AsSelf();
}
