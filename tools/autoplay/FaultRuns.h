#pragma once

#include "tools/autoplay/AutoplayRun.h"

namespace Autoplay {

struct FaultOptions {
    // How many runs are killed.
    int runs = 0;
    // Each kill comes at a random moment up to this long after the run started (every other run: after it
    // reached the battle).
    int killWithinMs = 4000;
};

// Starts this program again and again on one data folder, each run killed (SIGKILL) at a random moment, and a last
// run that ends by itself. Every restart must resume where the save on the disk stands, and no save may lose
// what an earlier one held: the best progress, the money earned, the game overs, the merges and the cards met.
// `self` is this program's path. Exit code 0 when every check held.
int RunFaults(const RunOptions& run, const FaultOptions& faults, const char* self);

}  // namespace Autoplay
