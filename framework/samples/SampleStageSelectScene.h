#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace BrelFramework::Fw {

// The sample stage select: two tabs over the group page and the stage list.
class SampleStageSelectScene {
public:
    static void Build(Engine::Scene& scene);
    // A group card: picture, name, progress bar and text; the whole card is its button.
    static Engine::GameObject* BuildGroupTemplate();
    // A numbered stage tile.
    static Engine::GameObject* BuildIconTemplate();
};

}  // namespace BrelFramework::Fw
