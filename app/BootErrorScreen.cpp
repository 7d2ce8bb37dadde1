#include "app/BootErrorScreen.h"

#include "framework/core/ErrorScreen.h"

namespace App {

void ShowBootError(const std::string& message) {
    BrelFramework::Fw::ErrorScreen::Show("The game could not start", message);
}

}  // namespace App
