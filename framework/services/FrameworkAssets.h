/*
 * Names the keys under which the boot scene and the manager templates enter the asset catalog, so
 * that registration and lookup can share one spelling, and declares the function that enters them.
 */
#pragma once

namespace Engine {
// A forward declaration is enough, as the catalog is taken only by reference.
class AssetCatalog;
}

namespace BrelFramework::Fw {

// The framework's scenes and manager templates, by key.
struct FrameworkAssets {
    static constexpr const char* BootScene = "Boot";
    static constexpr const char* SceneManagerKey = "Managers/SceneManager";
    static constexpr const char* AudioManagerKey = "Managers/SimpleAudioManager";
    static constexpr const char* PerformanceMonitorKey = "Managers/PerformanceMonitor";
    static constexpr const char* NetworkManagerKey = "Managers/NetworkManager";
    static constexpr const char* FirebaseAppKey = "Managers/FirebaseApp";
    static constexpr const char* MediationManagerKey = "Managers/MediationManager";
    static constexpr const char* RemoteConfigKey = "Managers/RemoteConfig";
    static constexpr const char* GameAnalyticsRemoteConfigKey = "Managers/GameAnalyticsRemoteConfig";

    static void Register(Engine::AssetCatalog& catalog);
};

}  // namespace BrelFramework::Fw
