#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace BrelFramework::Fw {

// A plain full-screen canvas that says something could not start and why, above everything else. With a retry
// action it shows a button that closes the screen and runs the action.
class ErrorScreen {
public:
    static Engine::GameObject* Show(const std::string& title, const std::string& message,
                                    std::function<void()> retry = {}, const std::string& retryLabel = "Retry");
};

}  // namespace BrelFramework::Fw
