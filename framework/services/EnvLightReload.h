#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace BrelFramework::Fw {

// Brings its scene's environment (ambient light, background) and sky back once the scene becomes the active one:
// an additive scene that is not active at first is otherwise drawn with the environment of the scene before it.
class EnvLightReload : public Engine::Component {
public:
    EnvLightReload() = default;
    EnvLightReload(const EnvLightReload& other) = default;

    void Start() override;

    std::shared_ptr<Engine::Material> skyBoxMaterial;

private:
    static Engine::Task<void> ReloadAsync(Engine::Ref<EnvLightReload> self);
};

}  // namespace BrelFramework::Fw
