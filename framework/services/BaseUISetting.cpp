/*
 * Prepares a scene's canvas to work beside other loaded scenes and removes that scene on request.
 * Awake creates an event system only when there is none, then points the canvas on its own object
 * at the shared tagged camera. Removal runs from RemoveSelfScene through RemoveSceneOf, which
 * finds the scene's name, to a coroutine that waits for the context and asks its scene manager.
 */
#include "framework/services/BaseUISetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"

namespace BrelFramework::Fw {

void BaseUISetting::Awake() {
    if (!Engine::EventSystem::Current()) {
        // Pointer input reaches the event system directly: there is no separate input module to add.
        Engine::GameObject* go = Engine::GameObject::Create(EventSystemName);
        Engine::EventSystem::SetCurrent(go->AddComponent<Engine::EventSystem>());
    }

    Engine::GameObject* tagged = Engine::GameObject::FindWithTag(UICameraTag);
    if (!tagged) return;
    Engine::Canvas* canvas = GetComponent<Engine::Canvas>();
    if (!canvas) return;
    Engine::Camera* current = canvas->WorldCamera();
    // The canvas already uses a tagged camera; leaving here keeps the step below from destroying
    // it.
    if (current && current->GetGameObject()->CompareTag(UICameraTag)) return;
    if (current) {
        Engine::Object::Destroy(current->GetGameObject());
        canvas->SetWorldCamera(nullptr);
    }
    canvas->SetWorldCamera(tagged->GetComponent<Engine::Camera>());
}

void BaseUISetting::RemoveSelfScene() {
    RemoveSceneOf(this);
}

void BaseUISetting::RemoveSceneOf(const Engine::Component* component) {
    const Engine::Scene* scene =
        component && component->GetGameObject() ? component->GetGameObject()->GetScene() : nullptr;
    if (!scene) {
        Engine::Log::Error("RemoveSelfScene: the object is in no scene", component);
        return;
    }
    RemoveSceneAsync(scene->Name()).Forget();
}

// Takes the name by value, because a reference could dangle once the coroutine is suspended and
// its caller has returned.
Engine::Task<void> BaseUISetting::RemoveSceneAsync(std::string sceneName) {
    Context* context = co_await Context::GetContextAsync();
    SceneManager* scenes = context->GetSceneManager();
    if (!scenes) {
        Engine::Log::Error("RemoveSelfScene: there is no scene manager");
        co_return;
    }
    Engine::Task<bool> remove = scenes->RemoveScene(sceneName);
    co_await remove;
}

}  // namespace BrelFramework::Fw
