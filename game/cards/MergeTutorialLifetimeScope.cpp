/*
 * Registers the tutorial's view and its presenter as an entry point, also resolvable by its own
 * type, which links view, model and save.
 */
#include "game/cards/MergeTutorialLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "game/app/SaveDataService.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/MergeTutorialPresenter.h"
#include "game/cards/MergeTutorialView.h"

void MergeTutorialLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_mergeTutorialView.Get());
    builder.RegisterEntryPoint<MergeTutorialPresenter>().AsSelf();
}
