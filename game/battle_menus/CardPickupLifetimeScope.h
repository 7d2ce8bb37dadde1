#pragma once

#include "engine/core/Ref.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/cards/ToggleView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The card pickup's scope: its view and presenter and the detail switch; the model, the card factory, the deck
// list and the scene's one detail switch model come from the scene.
class CardPickupLifetimeScope : public ChildLifetimeScopeBase {
public:
    CardPickupLifetimeScope() = default;
    CardPickupLifetimeScope(const CardPickupLifetimeScope& other) = default;

    void SetCardPickupView(CardPickupView* view) { _cardPickupView = view; }
    void SetToggleView(ToggleView* view) { _toggleView = view; }
    CardPickupView* GetCardPickupView() const { return _cardPickupView.Get(); }
    ToggleView* GetToggleView() const { return _toggleView.Get(); }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<CardPickupView> _cardPickupView;
    Engine::Ref<ToggleView> _toggleView;
};
