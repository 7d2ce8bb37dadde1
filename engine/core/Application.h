#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The running application: frame-rate target, version, data folder, quitting and opening links.
class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static const std::string& Version();
    // The player's data folder (the host sets it; created on demand by whoever writes there).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The game's read-only data folder (settings, tables, texts, art, sounds); the host sets it.
    static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
    static void Quit();
    static bool IsQuitRequested();
    static bool IsFocused();
    static bool IsPaused();
    // Hands the address to the host's opener (the desktop browser); every address is also recorded.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    // Physical memory in megabytes.
    static int SystemMemorySize();
    static const char* Platform();
};

}  // namespace Engine
