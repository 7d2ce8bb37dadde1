#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

class Material;

// What the renderer draws with: the environment of the active scene as of its last update (the background is
// the clear colour behind the game), and the skybox.
class RenderSettings : public RuntimeService {
public:
    // The current runtime's settings (made on first use).
    static RenderSettings& Current();

    Color AmbientLight() const { return _environment.ambientColor; }
    Color BackgroundColor() const { return _environment.backgroundColor; }
    const SceneEnvironment& Environment() const { return _environment; }

    const std::shared_ptr<Material>& Skybox() const { return _skybox; }
    void SetSkybox(std::shared_ptr<Material> skybox) { _skybox = std::move(skybox); }

    // The engine's environment-lighting update: takes the active scene's environment. False (and nothing
    // changes) without an active scene.
    bool UpdateEnvironment();
    int EnvironmentUpdates() const { return _updates; }

private:
    SceneEnvironment _environment;
    std::shared_ptr<Material> _skybox;
    int _updates = 0;
};

}  // namespace Engine
