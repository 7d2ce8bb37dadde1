#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class CardBookView;

// The card book's scope: its view, its tab and cell factories and its presenter. The book's model, the card
// tokens, the save data, the card faces' factory and the card detail come from the scene.
class CardBookLifetimeScope : public ChildLifetimeScopeBase {
public:
    CardBookLifetimeScope() = default;
    CardBookLifetimeScope(const CardBookLifetimeScope& other) = default;

    void SetCardBookView(CardBookView* view) { _cardBookView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<CardBookView> _cardBookView;
};
