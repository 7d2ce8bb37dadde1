#pragma once

#include <string>

namespace App {

// What the command line asks of a run.
struct CommandLineOptions {
    bool headless = false;
    int frames = -1;  // run until quit
    std::string dataDir;
    std::string assetsDir;
    bool seedSet = false;
    unsigned seed = 0;
    std::string screenshot;
    std::string fontDir;
    std::string scene;  // start there, without the splash
    bool verbose = false;
    int windowWidth = 0;  // 0: fitted to the display
    int windowHeight = 0;
    bool help = false;
};

// The exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the game could not start or run, or its output could not be written
inline constexpr int kExitUsage = 2;   // the command line is wrong

// Reads the arguments against the option table. `--help` (or `-h`) anywhere asks for the usage and nothing else.
// On a fault, false with `error` naming the argument and what was expected.
bool ParseCommandLine(int argc, const char* const* argv, CommandLineOptions& options, std::string& error);

// The usage text, made from the option table.
std::string UsageText();

}  // namespace App
