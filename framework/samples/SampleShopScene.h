#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace BrelFramework::Fw {

// The sample shop: three tabs over three pages that each fill with the shop's items when first shown.
class SampleShopScene {
public:
    static void Build(Engine::Scene& scene);
    // One item: a tile with a picture, a selection frame and a lock.
    static Engine::GameObject* BuildItemTemplate();
};

}  // namespace BrelFramework::Fw
