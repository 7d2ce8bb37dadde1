#pragma once

namespace Engine {
class AssetCatalog;
}

// The application shell's templates and the master tables' catalogue entries.
struct GameAppAssets {
    static constexpr const char* ApplicationManagerKey = "Managers/ApplicationManager";
    // Where the game goes after the boot: the battle scene (its catalogue entry is the battle's).
    static constexpr const char* StartupScene = "Battle";

    static void Register(Engine::AssetCatalog& catalog);
    // The game's objects that live for the whole run beside the managers (the no-network overlay), made in the
    // active scene (the boot scene) once the boot has published its context.
    static void CreatePersistentObjects();
};
