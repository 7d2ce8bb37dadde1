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
    // A failure: a run that showed one did not go as it should (a run without a window then exits with an error).
    static Engine::GameObject* Show(const std::string& title, const std::string& message,
                                    std::function<void()> retry = {}, const std::string& retryLabel = "Retry");
    // The same screen for a notice the player can play past, with one button that closes it; not a failure.
    static Engine::GameObject* ShowNotice(const std::string& title, const std::string& message,
                                          const std::string& closeLabel);
    // The first failure shown in this process ("title: message"), empty when none was.
    static const std::string& FirstFailureShown();

private:
    static Engine::GameObject* Build(const std::string& title, const std::string& message, std::function<void()> retry,
                                     const std::string& retryLabel);
};

}  // namespace BrelFramework::Fw
