/*
 * Releases each held handle before clearing the map, so a later load starts afresh.
 */
#include "framework/core/SampleAsyncHelper.h"

namespace BrelFramework::Fw {

void SampleAsyncHelper::ReleaseAll() {
    Engine::AssetSystem& assets = Engine::AssetSystem::Current();
    for (auto& [name, handle] : _handles) assets.Release(handle);
    _handles.clear();
}

}  // namespace BrelFramework::Fw
