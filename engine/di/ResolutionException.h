#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A container failure: a missing registration, a dependency cycle, a wrong lifetime use or a use of a disposed
// scope. The message names the types involved and has already been logged at error level when this is thrown.
class ResolutionException : public std::runtime_error {
public:
    explicit ResolutionException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
