#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class ConfigLifetimeScope;

// The settings popup's object: the view on the popup's root, the scope on its holder.
struct ConfigAssets {
    static constexpr const char* ConfigKey = "UI/Config";

    static void Register(Engine::AssetCatalog& catalog);
    // Under `parent`, or as a template without one.
    static ConfigLifetimeScope* BuildConfig(Engine::Transform* parent);
};
