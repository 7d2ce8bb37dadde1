#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

// The start-up scene's arrival: once the game has started it hides the loading screen, fades in and lifts the
// input mask, as every arriving scene does.
class StartupSceneView : public Engine::Component {
public:
    StartupSceneView() = default;
    StartupSceneView(const StartupSceneView&) = default;

    void Start() override;

private:
    static Engine::Task<void> ArriveAsync(Engine::CancellationToken destroyed);
};
