#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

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

private:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    std::string _name;
    int _handle;
    bool _loaded = true;
    bool _running = false;
    bool _isTemplateScene = false;
    std::vector<Transform*> _roots;

    friend class Runtime;
    friend class Transform;
    friend class GameObject;
};

}  // namespace Engine
