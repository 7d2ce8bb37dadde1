#pragma once

#include "engine/core/Ref.h"
#include "game/combat/CardTokenBoxPresenter.h"
#include "game/combat/MoneyBoxView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The card-token box's scope: its view, and its presenter made when the scope is built.
class CardTokenBoxLifetimeScope : public ChildLifetimeScopeBase {
public:
    CardTokenBoxLifetimeScope() = default;
    CardTokenBoxLifetimeScope(const CardTokenBoxLifetimeScope& other) = default;
    void SetView(MoneyBoxView* view) { _moneyBoxView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        builder.RegisterComponent(_moneyBoxView.Get());
        builder.Register<CardTokenBoxPresenter>(Engine::Lifetime::Singleton).As<Engine::IInitializable>();
    }

private:
    Engine::Ref<MoneyBoxView> _moneyBoxView;
};
