/*
 * Filters the display options out of argv and maps them to window settings, leaving the other
 * arguments in order for a later parser.
 */
#include "app/DisplayOptions.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace {
// The trailing %c catches leftovers: "720x1280" converts two items and passes, "720x1280a"
// converts three and is refused.
bool ParseSize(const char* text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char end = 0;
    if (!text || std::sscanf(text, "%dx%d%c", &w, &h, &end) != 2) return false;
    // From the window's smallest size up to what any display has.
    if (w < 90 || h < 160 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}
}  // namespace

bool TakeDisplayOptions(int& argc, char** argv, DisplayOptions& out) {
    // Starts at 1 so that the program's name stays. `kept` never passes i, so compacting in place
    // overwrites only arguments already read.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) {
            out.verbose = true;
        } else if (std::strcmp(argv[i], "--window-size") == 0) {
            if (i + 1 >= argc || !ParseSize(argv[i + 1], out.windowWidth, out.windowHeight)) return false;
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Restores the null that ends argv, now at the shorter length.
    argv[argc] = nullptr;
    if (out.verbose) Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
    return true;
}

const char* DisplayOptionsUsage() {
    return "  --window-size WxH the window's size (default: 85% of the display's height, at 9:16)\n"
           "  --verbose         print information lines too (default: warnings and errors only)";
}

Engine::WindowSettings WindowSettingsOf(const DisplayOptions& options) {
    Engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    return settings;
}
