/*
 * Makes the scene's root scope the parent of each child scope.
 */
#include "game/services/ChildLifetimeScopeBase.h"

#include "game/services/SceneRootScopeFinder.h"

Engine::LifetimeScope* ChildLifetimeScopeBase::FindParent() {
    return SceneRootScopeFinder::FindSceneRootScope(this);
}
