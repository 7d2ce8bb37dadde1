#pragma once

#include <string>

namespace App {

// A plain canvas that says the game could not start and why, shown in the window instead of the game.
void ShowBootError(const std::string& message);

}  // namespace App
