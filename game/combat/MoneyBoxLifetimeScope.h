#pragma once

#include "engine/core/Ref.h"
#include "game/combat/MoneyBoxPresenter.h"
#include "game/combat/MoneyBoxView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The money box's scope: its view, and its presenter made when the scope is built.
class MoneyBoxLifetimeScope : public ChildLifetimeScopeBase {
public:
    MoneyBoxLifetimeScope() = default;
    MoneyBoxLifetimeScope(const MoneyBoxLifetimeScope& other) = default;
    void SetView(MoneyBoxView* view) { _moneyBoxView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        builder.RegisterComponent(_moneyBoxView.Get());
        builder.Register<MoneyBoxPresenter>(Engine::Lifetime::Singleton).As<Engine::IInitializable>();
    }

private:
    Engine::Ref<MoneyBoxView> _moneyBoxView;
};
