#pragma once

#include <stdexcept>

namespace Engine {

// The outcome of a task whose cancellation was requested: distinct from a fault. Forget swallows it.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled") {}
};

}  // namespace Engine
