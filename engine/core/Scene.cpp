/*
 * Builds the list of a scene's root objects afresh on each call, in root sibling order.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots) out.push_back(t->GetGameObject());
    return out;
}

}  // namespace Engine
