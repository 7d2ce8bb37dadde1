// vessin: boots the engine and runs the game's frame loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;  // run until quit
    std::string dataDir;
    std::string assetsDir;
    bool seedSet = false;
    unsigned seed = 0;
};

void PrintUsage() {
    std::puts(
        "usage: vessin [--headless] [--frames N] [--data-dir DIR] [--assets DIR] [--seed N]\n"
        "  --headless      run without a window (fixed 1/60 s frames)\n"
        "  --frames N      stop after N frames\n"
        "  --data-dir DIR  where the player's data is kept (default $XDG_DATA_HOME/vessin)\n"
        "  --assets DIR    the game's data folder (default: the one it was built with)\n"
        "  --seed N        seed of the engine's random generator");
}

bool ParseInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long v = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* t = next();
            if (!t || !ParseInt(t, 0, 100000000, v)) return false;
            o.frames = static_cast<int>(v);
        } else if (a == "--data-dir") {
            const char* t = next();
            if (!t) return false;
            o.dataDir = t;
        } else if (a == "--assets") {
            const char* t = next();
            if (!t) return false;
            o.assetsDir = t;
        } else if (a == "--seed") {
            const char* t = next();
            if (!t || !ParseInt(t, 0, 0xFFFFFFFFL, v)) return false;
            o.seed = static_cast<unsigned>(v);
            o.seedSet = true;
        } else {
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vessin";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vessin";
    return "vessin-data";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage();
        return 0;
    }
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }

    Engine::Runtime runtime;
    Engine::Application::SetPersistentDataPath(options.dataDir.empty() ? DefaultDataDir() : options.dataDir);
    if (options.seedSet) Engine::Random::InitState(options.seed);

    if (!options.headless) {
        Engine::Log::Warning("No window yet in this build: running headless");
    }
    const std::string assets = options.assetsDir.empty() ? std::string(VESSIN_ASSETS_DIR) : options.assetsDir;
    Engine::Application::SetAssetsPath(assets);
    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    BrelFramework::Fw::FrameworkAssets::Register(assetSystem.Catalog());

    Engine::Scene* boot =
        assetSystem.LoadSceneAsync(BrelFramework::Fw::FrameworkAssets::BootScene, true).WaitForCompletion();
    if (boot) assetSystem.MarkPersistent(boot);
    if (!BrelFramework::Fw::Context::Instance()) {
        Engine::Log::Error("The game could not start: " + BrelFramework::Fw::Context::BootError());
        return 1;
    }
    Engine::HeadlessHost host(runtime);
    const int frames = host.RunUntilQuit(options.frames < 0 ? 600 : options.frames);
    Engine::Log::Info("Ran " + std::to_string(frames) + " frames");
    return 0;
}
