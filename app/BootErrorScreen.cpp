/*
 * Hands the message and the retry action to the framework's error screen under a fixed title.
 */
#include "app/BootErrorScreen.h"

#include "framework/core/ErrorScreen.h"

namespace App {

void ShowBootError(const std::string& message, std::function<void()> retry) {
    BrelFramework::Fw::ErrorScreen::Show("The game could not start", message, std::move(retry));
}

}  // namespace App
