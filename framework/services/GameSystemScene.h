#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace BrelFramework::Fw {

// In the boot scene: waits for the published context and the mediation start-up, then loads the first scene
// (the splash scene, or the start-up scene without one). A mediation start-up that fails, or has not finished
// after the time-out, does not hold the boot: it goes on without ads and logs why. A boot that cannot go on (no
// mediation or scene manager) shows the error screen.
class GameSystemScene : public Engine::Component {
public:
    GameSystemScene() = default;
    GameSystemScene(const GameSystemScene&) = delete;

    void Start() override;

    // Raised once the context is published, before the wait for mediation.
    Engine::Event<> _onInitialize;
    // Real seconds the boot waits for the mediation start-up.
    float _mediationTimeoutSeconds = 10.0f;

private:
    // A failure of the boot shows the error screen.
    static Engine::Task<void> RunGuardedAsync(GameSystemScene* self, Engine::CancellationToken destroyed);
    static Engine::Task<void> RunAsync(GameSystemScene* self, Engine::CancellationToken destroyed);
};

}  // namespace BrelFramework::Fw
