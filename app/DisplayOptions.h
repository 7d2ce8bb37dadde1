#pragma once

#include "engine/render/SdlBackend.h"

// The options of how the game shows itself: the terminal's verbosity and the window's size.
struct DisplayOptions {
    bool verbose = false;
    // 0: fitted to the display.
    int windowWidth = 0;
    int windowHeight = 0;
};

// Takes "--verbose" and "--window-size WxH" out of the arguments (argc and argv then hold the rest, for the main
// parser) and turns the log's information lines on for --verbose; false when a size is missing or malformed.
bool TakeDisplayOptions(int& argc, char** argv, DisplayOptions& out);
// What --help adds for them.
const char* DisplayOptionsUsage();
// The window those options ask for (fitted to the display without a size).
Engine::WindowSettings WindowSettingsOf(const DisplayOptions& options);
