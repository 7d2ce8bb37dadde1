/*
 * Wires the deck list together: the card factory, three scene views, the sort order and the
 * presenters. ReadCardListModel and ToggleModel, which ReadCardListPresenter also takes, are not
 * registered here and have to come from an enclosing scope.
 */
#include "game/cards/ReadCardListLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "game/cards/IReadCardFactory.h"
#include "game/cards/ReadCardFactory.h"
#include "game/cards/ReadCardListEntryPoint.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ReadCardListPresenter.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/SortButtonPresenter.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/cards/TogglePresenter.h"
#include "game/cards/ToggleView.h"

void ReadCardListLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    // Registered under the interface, because that is the type ReadCardListPresenter asks for.
    builder.Register<ReadCardFactory>(Engine::Lifetime::Singleton).As<IReadCardFactory>();
    builder.RegisterComponent(_readCardListView.Get());
    builder.Register<ReadCardListPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_sortButtonView.Get());
    builder.Register<SortOrderModel>(Engine::Lifetime::Singleton);
    builder.Register<SortButtonPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_toggleView.Get());
    builder.Register<TogglePresenter>(Engine::Lifetime::Singleton);
    // The registrations above create no presenter by themselves; this entry point depends on all
    // three and so brings them into being.
    builder.RegisterEntryPoint<ReadCardListEntryPoint>();
}
