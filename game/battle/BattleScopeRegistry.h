#pragma once

#include "engine/di/ContainerBuilder.h"
#include "game/battle/IBattleMode.h"

class BattleSpeedView;
class MainCanvas;

// One list of a battle scene's services and models, for the battle's scope, the boss challenge's and the test
// bench's.
class BattleScopeRegistry {
public:
    // What every battle scene holds; the screen's components only where there is a screen.
    static void RegisterShared(Engine::ContainerBuilder& builder, MainCanvas* canvas, BattleSpeedView* speedView);
    // The conductor in `TMode`.
    template <class TMode>
    static void RegisterConductor(Engine::ContainerBuilder& builder) {
        builder.Register<TMode>(Engine::Lifetime::Singleton).template As<IBattleMode>().AsSelf();
        RegisterConductorEntry(builder);
    }

private:
    static void RegisterConductorEntry(Engine::ContainerBuilder& builder);
};
