#pragma once

#include "engine/core/Ref.h"
#include "game/cards/ConfigView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The settings popup's scope; the model is the scene's.
class ConfigLifetimeScope : public ChildLifetimeScopeBase {
public:
    ConfigLifetimeScope() = default;
    ConfigLifetimeScope(const ConfigLifetimeScope& other) = default;

    Engine::Ref<ConfigView> _configView;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
};
