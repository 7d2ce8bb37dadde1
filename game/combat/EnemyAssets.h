#pragma once

#include <string_view>

namespace Engine {
class AssetCatalog;
}

// The object templates of the enemies, their projectiles and the call-in flash, built in code from the
// catalogue's pictures, and the boss material.
struct EnemyAssets {
    static constexpr std::string_view MaterialType = "Material";
    static constexpr std::string_view SpawnEffectKey = "Effect/Summon";
    static void Register(Engine::AssetCatalog& catalog);
};
