/*
 * Starts a load for each key and keeps its handle as one reference until Release; a key listed
 * twice is held and released twice. Handles are stored before the wait begins, so a cancelled wait
 * leaves them held.
 */
#include "engine/assets/AssetPreload.h"

#include "engine/assets/AssetSystem.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

Task<void> AwaitAll(std::vector<OperationHandle> handles, CancellationToken ct) {
    for (const OperationHandle& handle : handles) {
        Task<void> wait = handle.ToTask(ct);
        try {
            co_await wait;
        } catch (const OperationCanceledException&) {
            // Ends the whole wait, unlike a failed load below.
            throw;
        } catch (const std::exception& e) {
            Log::Error("Preload of '" + handle.Key() + "' failed: " + e.what());
        }
    }
}

}  // namespace

// Not a coroutine: the loads are requested before it returns, so keys need not outlive the call.
Task<void> AssetPreload::LoadAsync(const std::vector<std::string>& keys, CancellationToken ct) {
    AssetSystem& assets = AssetSystem::Current();
    std::vector<OperationHandle> started;
    started.reserve(keys.size());
    for (const std::string& key : keys) started.push_back(assets.LoadAssetAsync(key));
    _handles.insert(_handles.end(), started.begin(), started.end());
    return AwaitAll(std::move(started), std::move(ct));
}

void AssetPreload::Release() {
    for (const OperationHandle& handle : _handles) handle.Release();
    _handles.clear();
}

}  // namespace Engine
