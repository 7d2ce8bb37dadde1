#pragma once

namespace Engine {
class GameObject;
}

namespace BrelFramework::Fw {

// The settings screen as an object template: a popup with the volume slider, the vibration switch, the rate and
// support buttons, the licence text and a close button that destroys the instance.
class SettingScreenTemplate {
public:
    static Engine::GameObject* Build();
};

}  // namespace BrelFramework::Fw
