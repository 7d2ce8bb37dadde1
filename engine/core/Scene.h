#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/TransformList.h"

namespace Engine {

class GameObject;
class Transform;

// The lighting and background a scene brings along; they apply once the scene is active and its environment is
// updated (RenderSettings::UpdateEnvironment).
struct SceneEnvironment {
    Color ambientColor = Color::FromHex(0x3D4A85);
    Color backgroundColor = Color::FromHex(0x1B2240);
    bool operator==(const SceneEnvironment&) const = default;
};

// A loaded scene: a named list of root objects. Scenes are owned by the runtime and stay valid (unloaded)
// after they are unloaded, so a pointer to one never dangles.
class Scene {
public:
    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    bool IsValid() const { return _loaded; }
    // Running scenes wake their objects; a scene being built, and the template scene, do not.
    bool IsRunning() const { return _running; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const SceneEnvironment& Environment() const { return _environment; }
    void SetEnvironment(const SceneEnvironment& environment) { _environment = environment; }

private:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    std::string _name;
    int _handle;
    bool _loaded = true;
    bool _running = false;
    bool _isTemplateScene = false;
    TransformList _roots;
    SceneEnvironment _environment;

    friend class Runtime;
    friend class Transform;
    friend class GameObject;
};

}  // namespace Engine
