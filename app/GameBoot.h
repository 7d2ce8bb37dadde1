#pragma once

namespace App {

// Loads the boot scene and, when the boot succeeded, the game's persistent objects. A failed boot is logged; in a
// window it shows why, with a button that tries the whole boot again. True when the boot succeeded.
bool BootGame(bool inWindow);

}  // namespace App
