#pragma once

namespace App {

// Loads the boot scene and, when the boot succeeded, the game's persistent objects. A failed boot is logged; in a
// window it shows why, with a button that tries the whole boot again. A boot that waits for the player to start
// anew over unreadable progress goes on in a window once answered, and fails without one. True when the boot
// succeeded or goes on.
bool BootGame(bool inWindow);

}  // namespace App
