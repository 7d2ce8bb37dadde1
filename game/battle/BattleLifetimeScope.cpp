/*
 * Registers the shared scene services, then what the installed extension adds, then the conductor
 * with BattleEntryPoint as its mode. Without an extension it logs an error and still registers the
 * rest.
 */
#include "game/battle/BattleLifetimeScope.h"

#include "engine/core/Log.h"
#include "game/battle/BattleEntryPoint.h"
#include "game/battle/BattleScopeRegistry.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_menus/BattleSpeedView.h"

void BattleLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    BattleScopeRegistry::RegisterShared(builder, _mainCanvas.Get(), _battleSpeedView.Get());
    if (_extension)
        _extension(builder);
    else
        Engine::Log::Error("Battle scene: the boss challenge's parts were never installed");
    BattleScopeRegistry::RegisterConductor<BattleEntryPoint>(builder);
}
