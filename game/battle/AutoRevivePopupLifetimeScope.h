#pragma once

#include "engine/core/Ref.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The revive offer's scope; the model, the counters and the save data come from the scene.
class AutoRevivePopupLifetimeScope : public ChildLifetimeScopeBase {
public:
    AutoRevivePopupLifetimeScope() = default;
    AutoRevivePopupLifetimeScope(const AutoRevivePopupLifetimeScope& other) = default;

    Engine::Ref<AutoRevivePopupView> _autoRevivePopupView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
