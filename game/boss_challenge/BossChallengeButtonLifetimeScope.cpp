/*
 * Registers the button's view, one shared model and the presenter that joins them; a view that was
 * not set is left out of the container.
 */
#include "game/boss_challenge/BossChallengeButtonLifetimeScope.h"

#include "game/app/BossChallengeKeyModel.h"
#include "game/boss_challenge/BossChallengeButtonModel.h"
#include "game/boss_challenge/BossChallengeButtonPresenter.h"

void BossChallengeButtonLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    if (BossChallengeButtonView* view = _bossChallengeButtonView.Get()) builder.RegisterComponent(view);
    builder.Register<BossChallengeButtonModel>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<BossChallengeButtonPresenter>();
}
