#pragma once

#include "engine/anim/VideoPlayer.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace BrelFramework::Fw {

// The video splash: each time the video reaches its loop point, the start-up scene is loaded.
class SplashLogoScene : public Engine::Component {
public:
    SplashLogoScene() = default;
    SplashLogoScene(const SplashLogoScene& other) : Component(other), _videoPlayer(other._videoPlayer) {}

    void Start() override;
    void OnDestroy() override;

    Engine::Ref<Engine::VideoPlayer> _videoPlayer;

private:
    static Engine::Task<void> LoadStartupSceneAsync();

    int _loopPointHandler = 0;
};

}  // namespace BrelFramework::Fw
