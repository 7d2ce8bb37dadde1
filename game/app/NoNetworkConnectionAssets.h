#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class NoNetworkConnectionLifetimeScope;

// The no-network overlay's object: a full-screen canvas above everything else (the fade included, so it shows
// even before the first scene has faded in), with the view and its scope on the canvas object.
struct NoNetworkConnectionAssets {
    static constexpr const char* OverlayKey = "UI/NoNetworkConnection";
    static constexpr int kSortingOrder = 1100;

    static void Register(Engine::AssetCatalog& catalog);
    // The overlay under `parent`, or as a template without one; its root starts inactive.
    static NoNetworkConnectionLifetimeScope* BuildOverlay(Engine::Transform* parent);
};
