#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class CardDetailView;

// The card detail popup's scope: its view and presenter. The popup's model and the save data come from the scene.
class CardDetailLifetimeScope : public ChildLifetimeScopeBase {
public:
    CardDetailLifetimeScope() = default;
    CardDetailLifetimeScope(const CardDetailLifetimeScope& other) = default;

    void SetCardDetailView(CardDetailView* view) { _cardDetailView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<CardDetailView> _cardDetailView;
};
