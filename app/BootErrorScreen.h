#pragma once

#include <functional>
#include <string>

namespace App {

// A plain canvas that says the game could not start and why, shown in the window instead of the game; with a
// retry action, a button runs it.
void ShowBootError(const std::string& message, std::function<void()> retry = {});

}  // namespace App
