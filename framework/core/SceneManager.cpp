/*
 * Runs scene changes as coroutines that keep a list of name and handle pairs in step with the
 * asset system. LoadScene is built from RemoveScene for the other scenes and AddScene for the new
 * one, and the reload methods remove first and then add. Listeners hear an event before and after
 * each step; a cancelled or failed step sends no second event. The waits in these steps end early
 * through the manager's destroy token.
 */
#include "framework/core/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "framework/core/ProjectSettings.h"

namespace BrelFramework::Fw {

namespace {
bool IsBlankName(const std::string& s) {
    // An empty name counts as blank too, since all_of is true on an empty range. The unsigned char
    // parameter matters: isspace is undefined for negative values.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
bool ActiveSceneIs(const std::string* name) {
    const Engine::Scene* active = Engine::Runtime::Current().ActiveScene();
    return active && active->Name() == *name;
}
}  // namespace

void SceneManager::Initialize(Context*) {
    const auto cameras = Engine::Camera::AllCameras();
    _dummyCamera = cameras.empty() ? nullptr : cameras.front();
}

Engine::CancellationToken SceneManager::DestroyToken() const {
    return Engine::GetCancellationTokenOnDestroy(this);
}

bool SceneManager::IsLoaded(const std::string& sceneName) const {
    return std::any_of(_loadedScenes.begin(), _loadedScenes.end(),
                       [&](const auto& entry) { return entry.first == sceneName; });
}

Engine::Task<bool> SceneManager::AddScene(std::string sceneName, bool isActive) {
    if (IsBlankName(sceneName)) co_return false;
    // Asks the runtime, not _loadedScenes, so a scene loaded by other means is refused as well,
    // before any event is sent.
    if (Engine::Runtime::Current().GetSceneByName(sceneName)) co_return false;
    _sceneEvent.Invoke(sceneName, SceneEventKind::AddBefore);
    Engine::SceneHandle handle =
        Engine::AssetSystem::Current().LoadSceneAsync(sceneName, /*additive=*/true, /*activateOnLoad=*/true);
    Engine::Task<Engine::Scene*> load = handle.ToTask(DestroyToken());
    try {
        // Only cancellation becomes false here; any other exception passes on to the awaiting
        // caller.
        co_await load;
    } catch (const Engine::OperationCanceledException& e) {
        Engine::Log::Info(e.what());
        co_return false;
    }
    Engine::Scene* scene = handle.Result();
    if (isActive && scene) Engine::Runtime::Current().SetActiveScene(scene);
    _loadedScenes.emplace_back(sceneName, handle);
    _sceneEvent.Invoke(sceneName, SceneEventKind::AddAfter);
    co_return true;
}

Engine::Task<bool> SceneManager::RemoveScene(std::string sceneName) {
    if (IsBlankName(sceneName)) co_return false;
    auto it = std::find_if(_loadedScenes.begin(), _loadedScenes.end(),
                           [&](const auto& entry) { return entry.first == sceneName; });
    // A scene not in the list counts as removed, which lets ReloadScene and ReloadAddScene load
    // one that was not there.
    if (it == _loadedScenes.end()) co_return true;
    // Copied first because the erase invalidates the iterator, and the unload below still needs
    // the handle.
    Engine::SceneHandle handle = it->second;
    _loadedScenes.erase(it);
    // Turned on before the unload starts, so a camera is there while the last scene goes away.
    if (_loadedScenes.empty())
        if (Engine::Camera* camera = _dummyCamera.Get()) camera->GetGameObject()->SetActive(true);
    _sceneEvent.Invoke(sceneName, SceneEventKind::RemoveBefore);
    Engine::Task<void> unload = Engine::AssetSystem::Current().UnloadSceneAsync(handle).ToTask(DestroyToken());
    try {
        co_await unload;
    } catch (const Engine::OperationCanceledException& e) {
        Engine::Log::Info(e.what());
        co_return false;
    }
    _sceneEvent.Invoke(sceneName, SceneEventKind::RemoveAfter);
    co_return true;
}

Engine::Task<bool> SceneManager::LoadScene(std::string sceneName) {
    // Ends a wait left from the previous load, which could otherwise update the environment during
    // this change.
    _environmentRoutine.Stop();
    // Names are copied because RemoveScene erases from _loadedScenes while the loop runs. With A
    // and B loaded, loading C removes both, the dummy camera comes on after B leaves the list, and
    // it goes off again once C is added.
    std::vector<std::string> names;
    for (const auto& entry : _loadedScenes) names.push_back(entry.first);
    for (const std::string& name : names) {
        if (name == sceneName) continue;
        co_await RemoveScene(name);
    }
    const bool added = co_await AddScene(sceneName, true);
    if (!added) co_return false;
    auto settings = ProjectSettings::Instance();
    if (settings && settings->autoUpdateEnvironment) {
        _environmentRoutine = Engine::Routine::Start(this, [this, sceneName](Engine::CancellationToken token) {
            return UpdateEnvironmentAsync(this, sceneName, token);
        });
    }
    if (!_loadedScenes.empty())
        if (Engine::Camera* camera = _dummyCamera.Get()) camera->GetGameObject()->SetActive(false);
    co_return true;
}

Engine::Task<void> SceneManager::UpdateEnvironmentAsync(SceneManager* self, std::string sceneName,
                                                        Engine::CancellationToken token) {
    // The parameter lives in the coroutine's frame, so this pointer stays valid across the wait.
    const std::string* name = &sceneName;
    co_await Engine::Async::WaitUntil([name] { return ActiveSceneIs(name); }, token);
    Engine::RenderSettings::Current().UpdateEnvironment();
    ++self->_environmentUpdates;
}

Engine::Task<bool> SceneManager::ReloadScene(std::string sceneName) {
    const bool removed = co_await RemoveScene(sceneName);
    if (!removed) co_return false;
    const bool loaded = co_await LoadScene(sceneName);
    co_return loaded;
}

Engine::Task<bool> SceneManager::ReloadAddScene(std::string sceneName, bool isActive) {
    const bool removed = co_await RemoveScene(sceneName);
    if (!removed) co_return false;
    const bool added = co_await AddScene(sceneName, isActive);
    co_return added;
}

Engine::Task<void> SceneManager::waitActive(const Engine::GameObject* object) {
    // Nothing to wait for without an object or a scene, so the task completes at once.
    if (!object || !object->GetScene()) co_return;
    const std::string sceneName = object->GetScene()->Name();
    const std::string* name = &sceneName;
    co_await Engine::Async::WaitUntil([name] { return ActiveSceneIs(name); }, DestroyToken());
}

}  // namespace BrelFramework::Fw
