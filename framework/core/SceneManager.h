#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/core/ManagerBase.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace BrelFramework::Fw {

enum class SceneEventKind { AddBefore = 0, AddAfter = 1, RemoveBefore = 2, RemoveAfter = 3 };

// The scenes of the program, loaded additively through the asset system and keyed by name. Every full scene
// change goes through LoadScene; overlays through AddScene and RemoveScene. While none of its scenes is loaded,
// the boot scene's camera (the dummy camera) keeps the screen drawn.
class SceneManager : public ManagerBase {
public:
    SceneManager() = default;
    SceneManager(const SceneManager& other) : ManagerBase(other) {}

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<SceneManager>(); }
    void Initialize(Context* context) override;

    using SceneEventListener = Engine::Event<const std::string&, SceneEventKind>::Handler;
    int AddSceneEventListener(SceneEventListener listener) { return _sceneEvent.Add(std::move(listener)); }
    void RemoveSceneEventListener(int id) { _sceneEvent.Remove(id); }

    Engine::Task<bool> AddScene(std::string sceneName, bool isActive);
    Engine::Task<bool> RemoveScene(std::string sceneName);
    // Removes every other scene of its own and adds this one. False when the scene was loaded already (it stays)
    // or could not be added.
    Engine::Task<bool> LoadScene(std::string sceneName);
    Engine::Task<bool> ReloadScene(std::string sceneName);
    Engine::Task<bool> ReloadAddScene(std::string sceneName, bool isActive);
    // Completes once the active scene is the one that holds `object`.
    Engine::Task<void> waitActive(const Engine::GameObject* object);

    bool IsLoaded(const std::string& sceneName) const;
    Engine::Camera* DummyCamera() const { return _dummyCamera.Get(); }
    // How often the environment was updated (the active scene's taken into RenderSettings) after a load.
    int EnvironmentUpdates() const { return _environmentUpdates; }

private:
    static Engine::Task<void> UpdateEnvironmentAsync(SceneManager* self, std::string sceneName,
                                                     Engine::CancellationToken token);
    Engine::CancellationToken DestroyToken() const;

    std::vector<std::pair<std::string, Engine::SceneHandle>> _loadedScenes;
    Engine::Ref<Engine::Camera> _dummyCamera;
    Engine::Event<const std::string&, SceneEventKind> _sceneEvent;
    Engine::Routine _environmentRoutine;
    int _environmentUpdates = 0;
};

}  // namespace BrelFramework::Fw
