#pragma once

namespace Engine {
class LifetimeScope;
}

// Finds the root scope of the scene a scope sits in.
class SceneRootScopeFinder {
public:
    // The first scope carried by one of the scene's root objects themselves (not their children), in the scene's
    // root order, of whatever type; none for a none scope, a scope outside every loaded scene (an object
    // template), or a scene without one. The scene's root scope must therefore sit on a root object ahead of any
    // other root object carrying a scope.
    static Engine::LifetimeScope* FindSceneRootScope(const Engine::LifetimeScope* scope);
};
