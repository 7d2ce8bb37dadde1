#pragma once

#include <chrono>
#include <functional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace BrelFramework::Fw {

// Runs an action once after a delay of scaled game time, in the frame update. The returned task has already
// started: await it, or drop it and the call still comes. A cancelled wait (for the owner forms: the owner
// destroyed first) ends the task as cancelled without the action; an action that throws faults the task.
class AsyncDelayUtility {
public:
    using TimeSpan = std::chrono::duration<double>;

    static Engine::Task<void> InvokeAfter(const Engine::Component* owner, std::function<void()> action, TimeSpan delay);
    static Engine::Task<void> InvokeAfter(const Engine::GameObject* owner, std::function<void()> action,
                                          TimeSpan delay);
    // A null action only waits.
    static Engine::Task<void> InvokeAfterWithToken(Engine::CancellationToken token, std::function<void()> action,
                                                   TimeSpan delay);
};

}  // namespace BrelFramework::Fw
