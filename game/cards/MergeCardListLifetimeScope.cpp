/*
 * Tells the container how to build one merge list. The views already exist and are registered as
 * components, while the factory, the sort order and the presenters are singletons that the
 * container makes from their dependencies.
 */
#include "game/cards/MergeCardListLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "game/cards/IMergeCardFactory.h"
#include "game/cards/MergeCardFactory.h"
#include "game/cards/MergeCardListEntryPoint.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeCardListPresenter.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/SortButtonPresenter.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/cards/TogglePresenter.h"
#include "game/cards/ToggleView.h"

void MergeCardListLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    // Bound to the interface, which is what MergeCardListPresenter asks for.
    builder.Register<MergeCardFactory>(Engine::Lifetime::Singleton).As<IMergeCardFactory>();
    builder.RegisterComponent(_mergeCardListView.Get());
    builder.Register<MergeCardListPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_sortButtonView.Get());
    builder.Register<SortOrderModel>(Engine::Lifetime::Singleton);
    builder.Register<SortButtonPresenter>(Engine::Lifetime::Singleton);
    builder.RegisterComponent(_toggleView.Get());
    builder.Register<TogglePresenter>(Engine::Lifetime::Singleton);
    // Its dependencies name all three presenters, so resolving it constructs them together with
    // the views and models they need.
    builder.RegisterEntryPoint<MergeCardListEntryPoint>();
}
