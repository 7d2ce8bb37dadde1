#pragma once

namespace Engine {
class Scene;
}

namespace BrelFramework::Fw {

// The sample clear screen: a bonus roulette on a meter of seven sections, its label, and the two reward buttons.
class SampleClearScene {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace BrelFramework::Fw
