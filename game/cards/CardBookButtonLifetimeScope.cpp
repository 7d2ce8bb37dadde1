/*
 * Registers the badge's view, model and presenter in one scope, so the container can build the
 * presenter from the assigned view and the singleton model.
 */
#include "game/cards/CardBookButtonLifetimeScope.h"

#include "game/cards/CardBookButtonModel.h"
#include "game/cards/CardBookButtonPresenter.h"
#include "game/cards/CardBookButtonView.h"
#include "game/cards/CardBookModel.h"

void CardBookButtonLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_cardBookButtonView.Get());
    builder.Register<CardBookButtonModel>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<CardBookButtonPresenter>().AsSelf();
}
