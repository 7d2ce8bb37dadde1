#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace BrelFramework::Fw {

// Makes the user interface of a scene loaded over others work: one event system for all of them, and the shared
// interface camera (the object tagged "UICamera") for this object's canvas. Can remove its own scene.
class BaseUISetting : public Engine::Component {
public:
    static constexpr const char* EventSystemName = "EventSystem";
    static constexpr const char* UICameraTag = "UICamera";

    BaseUISetting() = default;
    BaseUISetting(const BaseUISetting& other) = default;

    void Awake() override;
    // Fire and forget: asks the scene manager to remove the scene that holds this object.
    void RemoveSelfScene();

    // Removes the scene that holds `component` through the context's scene manager, without waiting.
    static void RemoveSceneOf(const Engine::Component* component);

private:
    static Engine::Task<void> RemoveSceneAsync(std::string sceneName);
};

}  // namespace BrelFramework::Fw
