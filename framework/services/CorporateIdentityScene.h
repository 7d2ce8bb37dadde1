#pragma once

namespace Engine {
class Scene;
}

namespace BrelFramework::Fw {

// The logo splash: the maker's emblem and name over the night background, played by CIPlayer.
class CorporateIdentityScene {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace BrelFramework::Fw
