/*
 * Compares the object's scene with the active one by name, so two scenes of the same name count as
 * one and a missing scene counts as not active.
 */
#include "framework/core/AutoInactive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace BrelFramework::Fw {

void AutoInactive::FixedUpdate() {
    Engine::GameObject* go = GetGameObject();
    const Engine::Scene* own = go->GetScene();
    const Engine::Scene* active = Engine::Runtime::Current().ActiveScene();
    if (own && active && own->Name() == active->Name()) return;
    go->SetActive(false);
    if (_destroy) Engine::Object::Destroy(go);
}

}  // namespace BrelFramework::Fw
