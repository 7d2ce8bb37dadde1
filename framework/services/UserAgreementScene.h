#pragma once

namespace Engine {
class Scene;
}

namespace BrelFramework::Fw {

// The user agreement, shown over the screen below until the player agrees: the short text, a link to the full
// privacy policy and one Agree button.
class UserAgreementScene {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace BrelFramework::Fw
