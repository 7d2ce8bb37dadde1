#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

// The one call game code uses to load an asset by key.
class AddressableLoadUtil {
public:
    // Starts the load at once and completes with the asset (resumed in the frame update). With `isAutoRelease`
    // the load handle is given back as soon as the asset is taken; the caller's pointer keeps the asset alive.
    // A failed load or a cancelled wait fails the task and releases nothing.
    template <class T>
    static Engine::Task<std::shared_ptr<T>> LoadAsync(const std::string& key, Engine::CancellationToken ct,
                                                      bool isAutoRelease) {
        return Await<T>(Engine::AssetSystem::Current().LoadAssetAsync<T>(key), std::move(ct), isAutoRelease);
    }

private:
    template <class T>
    static Engine::Task<std::shared_ptr<T>> Await(Engine::AssetHandle<T> handle, Engine::CancellationToken ct,
                                                  bool isAutoRelease) {
        Engine::Task<std::shared_ptr<T>> wait = handle.ToTask(std::move(ct));
        std::shared_ptr<T> asset = co_await wait;
        if (isAutoRelease) Engine::AssetSystem::Current().Release(handle);
        co_return asset;
    }
};
