#pragma once

#include <functional>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"

namespace Engine {

class Component;

// A routine owned by a component: it runs until it ends, is stopped, or its owner's object is destroyed.
// Stopping cancels the token the body gets; the body sees it at its next wait and ends quietly.
class Routine {
public:
    using Body = std::function<Task<void>(CancellationToken)>;

    Routine() = default;
    static Routine Start(const Component* owner, Body body);

    void Stop();
    bool IsRunning() const;

private:
    CancellationTokenSource _source;
    std::shared_ptr<bool> _running;
};

}  // namespace Engine
