/*
 * Waits in a detached task until the component's scene is the active one, then refreshes the
 * environment in the current render settings and installs the component's sky material.
 */
#include "framework/services/EnvLightReload.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"

namespace BrelFramework::Fw {

void EnvLightReload::Start() {
    ReloadAsync(Engine::Ref<EnvLightReload>(this)).Forget();
}

Engine::Task<void> EnvLightReload::ReloadAsync(Engine::Ref<EnvLightReload> self) {
    Context* context = co_await Context::GetContextAsync();
    SceneManager* scenes = context ? context->GetSceneManager() : nullptr;
    if (!self || !scenes) co_return;
    Engine::Task<void> active = scenes->waitActive(self->GetGameObject());
    co_await active;
    // The wait can outlast the component, so the reference is tested again before its material is
    // read.
    if (!self) co_return;
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    settings.UpdateEnvironment();
    settings.SetSkybox(self->skyBoxMaterial);
}

}  // namespace BrelFramework::Fw
