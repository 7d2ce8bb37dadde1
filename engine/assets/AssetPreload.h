#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Engine {

// Loads what a scene will use later (templates with their pictures, data, clips) while the scene loads, and
// holds it, so that the later use finds it loaded: no file read, rasterising or template build in the middle
// of play. Let go by Release or when it goes.
class AssetPreload {
public:
    AssetPreload() = default;
    ~AssetPreload() { Release(); }
    AssetPreload(const AssetPreload&) = delete;
    AssetPreload& operator=(const AssetPreload&) = delete;

    // Starts loading every key through the current asset system; the task completes once all have completed. A
    // load that fails is logged as an error and does not stop the others; cancelling ends the wait (the loads
    // stay held).
    Task<void> LoadAsync(const std::vector<std::string>& keys, CancellationToken ct = {});
    void Release();
    size_t Count() const { return _handles.size(); }

private:
    std::vector<OperationHandle> _handles;
};

}  // namespace Engine
