#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class CardBookButtonView;

// The HUD card book button's scope (its badge); the card book's model comes from the scene.
class CardBookButtonLifetimeScope : public ChildLifetimeScopeBase {
public:
    CardBookButtonLifetimeScope() = default;
    CardBookButtonLifetimeScope(const CardBookButtonLifetimeScope& other) = default;

    void SetCardBookButtonView(CardBookButtonView* view) { _cardBookButtonView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<CardBookButtonView> _cardBookButtonView;
};
