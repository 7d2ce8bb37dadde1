#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetCatalog;
class GameObject;
}  // namespace Engine

// The object templates of the enemies, their projectiles and the call-in flash, built in code from the
// catalogue's pictures, and the boss material.
struct EnemyAssets {
    static constexpr std::string_view MaterialType = "Material";
    static constexpr std::string_view SpawnEffectKey = "Effect/Summon";
    static void Register(Engine::AssetCatalog& catalog);
    // The keys of every enemy, projectile and effect template here, and of the boss material.
    static std::vector<std::string> TemplateKeys();
    // The template of one enemy of the catalogue by its picture's name ("Slime"); null for a name it lacks.
    static Engine::GameObject* BuildEnemyTemplate(std::string_view name);
};
