#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"

namespace BrelFramework::Fw {

// Starts each asset load by name once and lets any number of callers await it. A name keeps its first load,
// loaded or failed, until ReleaseAll; a later load of it as another type fails that load's conversion.
class SampleAsyncHelper {
public:
    SampleAsyncHelper() = default;
    // Copies would release the same loads twice.
    SampleAsyncHelper(const SampleAsyncHelper&) = delete;
    SampleAsyncHelper& operator=(const SampleAsyncHelper&) = delete;

    // Starts loading the object template; does not wait.
    void Preload(const std::string& assetName) { Preload<Engine::GameObject>(assetName); }
    template <class T>
    void Preload(const std::string& assetName);

    // The template, or the load's fault. The task does not hold on to the helper.
    Engine::Task<std::shared_ptr<Engine::GameObject>> LoadObjectAsync(const std::string& assetName) {
        return LoadAsync<Engine::GameObject>(assetName);
    }
    template <class T>
    Engine::Task<std::shared_ptr<T>> LoadAsync(const std::string& assetName);

    // Gives every load back to the asset system and forgets them.
    void ReleaseAll();

    size_t Count() const { return _handles.size(); }

private:
    std::unordered_map<std::string, Engine::OperationHandle> _handles;
};

template <class T>
void SampleAsyncHelper::Preload(const std::string& assetName) {
    if (_handles.contains(assetName)) return;
    _handles.emplace(assetName, Engine::AssetSystem::Current().LoadAssetAsync<T>(assetName));
}

template <class T>
Engine::Task<std::shared_ptr<T>> SampleAsyncHelper::LoadAsync(const std::string& assetName) {
    Preload<T>(assetName);
    // The task holds its own copy of the handle.
    return _handles.at(assetName).Convert<T>().ToTask();
}

}  // namespace BrelFramework::Fw
