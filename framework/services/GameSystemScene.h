#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace BrelFramework::Fw {

// In the boot scene: waits for the published context and the mediation start-up, then loads the first scene
// (the splash scene, or the start-up scene without one).
class GameSystemScene : public Engine::Component {
public:
    GameSystemScene() = default;
    GameSystemScene(const GameSystemScene&) = delete;

    void Start() override;

    // Raised once the context is published, before the wait for mediation.
    Engine::Event<> _onInitialize;

private:
    static Engine::Task<void> RunAsync(GameSystemScene* self, Engine::CancellationToken destroyed);
};

}  // namespace BrelFramework::Fw
