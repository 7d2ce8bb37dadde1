/*
 * Gives static access to the application state held by the current runtime, so the values belong
 * to that runtime and the accessors need one to exist. Quit just raises a flag that
 * IsQuitRequested reports.
 */
#include "engine/core/Application.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#ifndef VESSIN_VERSION
#define VESSIN_VERSION "0.0.0"
#endif

namespace Engine {

namespace {
ApplicationState& A() {
    return Runtime::Current().ApplicationData();
}
}  // namespace

int Application::TargetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
const std::string& Application::Version() {
    // The built-in version fills in on first read, so one already set in the state wins.
    if (A().version.empty()) A().version = VESSIN_VERSION;
    return A().version;
}
const std::string& Application::PersistentDataPath() {
    return A().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    A().persistentDataPath = std::move(path);
}
const std::string& Application::AssetsPath() { return A().assetsPath; }
void Application::SetAssetsPath(std::string path) { A().assetsPath = std::move(path); }
void Application::Quit() {
    A().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return A().quitRequested;
}
bool Application::IsFocused() {
    return A().isFocused;
}
bool Application::IsPaused() {
    return A().isPaused;
}

void Application::OpenURL(const std::string& url) {
    // Recorded and logged before the opener runs, and also when none is set.
    A().openedUrls.push_back(url);
    Log::Info("Open URL: " + url);
    if (A().urlOpener) A().urlOpener(url);
}
const std::vector<std::string>& Application::OpenedUrls() {
    return A().openedUrls;
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    A().urlOpener = std::move(opener);
}

int Application::SystemMemorySize() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Walks the file by the first word of each line: "MemTotal: 16384000 kB" gives 16384000 / 1024
    // = 16000. If the file cannot be opened or lacks that key, the result is 0.
    while (meminfo >> key) {
        if (key == "MemTotal:") {
            meminfo >> kb;
            return static_cast<int>(kb / 1024);
        }
        // Drops the rest of the line, so the next read begins at a key.
        std::string rest;
        std::getline(meminfo, rest);
    }
    return 0;
}

const char* Application::Platform() {
    return "LinuxPlayer";
}

}  // namespace Engine
