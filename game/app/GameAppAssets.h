#pragma once

namespace Engine {
class AssetCatalog;
}

// The application shell's templates and the master tables' catalogue entries.
struct GameAppAssets {
    static constexpr const char* ApplicationManagerKey = "Managers/ApplicationManager";

    static void Register(Engine::AssetCatalog& catalog);
};
