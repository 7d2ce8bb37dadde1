/*
 * Goes from a scope to its object and on to its scene, giving null at the first missing link, then
 * returns the first scope found directly on a root object, searching no children.
 */
#include "game/services/SceneRootScopeFinder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/LifetimeScope.h"

Engine::LifetimeScope* SceneRootScopeFinder::FindSceneRootScope(const Engine::LifetimeScope* scope) {
    if (!scope) return nullptr;
    const Engine::GameObject* object = scope->GetGameObject();
    if (!object || object->IsTemplate()) return nullptr;
    const Engine::Scene* scene = object->GetScene();
    if (!scene || !scene->IsValid()) return nullptr;
    for (Engine::GameObject* root : scene->GetRootGameObjects())
        if (auto* found = root->GetComponent<Engine::LifetimeScope>()) return found;
    return nullptr;
}
