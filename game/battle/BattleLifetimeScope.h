#pragma once

#include "engine/core/Ref.h"
#include "engine/di/LifetimeScope.h"

class MainCanvas;
class BattleSpeedView;

// The battle scene's root scope: one of each of the scene's services and models, under the application's root
// scope. The popups and HUD widgets of the scene build child scopes that take their models from here.
class BattleLifetimeScope : public Engine::LifetimeScope {
public:
    using Extension = void (*)(Engine::ContainerBuilder&);

    BattleLifetimeScope() = default;
    BattleLifetimeScope(const BattleLifetimeScope& other) = default;

    // What the screens above the battle (the boss challenge's menu and banners) add to its scope, set by whoever
    // registers the battle scene.
    static void SetExtension(Extension extension) { _extension = extension; }

    // Scene data.
    Engine::Ref<MainCanvas> _mainCanvas;
    Engine::Ref<BattleSpeedView> _battleSpeedView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    static inline Extension _extension = nullptr;
};
