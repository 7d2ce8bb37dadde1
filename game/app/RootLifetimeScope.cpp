/*
 * Registers the services that live as long as the application, so that the scenes' scopes below
 * this one share the same save document, play-time counter and models.
 */
#include "game/app/RootLifetimeScope.h"

#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/BossChallengeKeyRegenerator.h"
#include "game/app/ComebackNotificationScheduler.h"
#include "game/app/NoNetworkConnectionModel.h"
#include "game/app/PlayTimeEntryPoint.h"
#include "game/app/SaveDataService.h"
#include "game/app/SavingFailureNotice.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"

void RootLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    SetApplicationRoot(this);
    // Has to be a single instance: it holds the document in memory, and a second one would write
    // its own copy over the first one's changes.
    builder.Register<SaveDataService>(Engine::Lifetime::Singleton);
    // The play-time entry point takes this counter and the save service through its constructor,
    // so both need a registration here.
    builder.Register<PlayTimeCounter>(Engine::Lifetime::Singleton);
    builder.Register<BossChallengeKeyModel>(Engine::Lifetime::Singleton);
    // Exposed through the interface whose StartAsync sets its work going, like the notification
    // scheduler below.
    builder.Register<BossChallengeKeyRegenerator>(Engine::Lifetime::Singleton).As<Engine::IAsyncStartable>();
    builder.Register<InterstitialCountdownModel>(Engine::Lifetime::Singleton);
    builder.Register<NoNetworkConnectionModel>(Engine::Lifetime::Singleton);
    builder.Register<ComebackNotificationScheduler>(Engine::Lifetime::Singleton).As<Engine::IAsyncStartable>();
    builder.Register<BgmSwitcher>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<PlayTimeEntryPoint>();
    // Listens before anything can save: the play-time entry point's first load may already write.
    builder.RegisterEntryPoint<SavingFailureNotice>().AsSelf();
}
