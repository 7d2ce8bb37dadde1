/*
 * Waits until the application manager is initialized, then takes the start-up scene from the
 * loading screen to accepting input.
 */
#include "game/app/StartupSceneView.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "game/app/ApplicationManager.h"

void StartupSceneView::Start() {
    ArriveAsync(Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> StartupSceneView::ArriveAsync(Engine::CancellationToken destroyed) {
    co_await Engine::Async::WaitUntil([] { return ApplicationManager::IsInitialized(); }, destroyed);
    ApplicationManager* app = ApplicationManager::Instance();
    if (!app) co_return;
    app->SetLoadingScreen(false);
    Engine::Task<void> fade = app->LoadedScene();
    co_await fade;
    // The manager may have gone during the fade, so the instance is asked for again.
    if (ApplicationManager* still = ApplicationManager::Instance()) still->SetProcessingMask(false);
}
