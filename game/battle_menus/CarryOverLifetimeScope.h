#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class CarryOverView;
class SortButtonView;
class ToggleView;

// The carry-over window's scope: its view and presenter, its own sort order, and the scene's detail switch. The
// model, the selectable-card factory and the services come from the battle scene.
class CarryOverLifetimeScope : public ChildLifetimeScopeBase {
public:
    CarryOverLifetimeScope() = default;
    CarryOverLifetimeScope(const CarryOverLifetimeScope& other) = default;

    Engine::Ref<CarryOverView> _carryOverView;
    Engine::Ref<SortButtonView> _sortButtonView;
    Engine::Ref<ToggleView> _toggleView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
