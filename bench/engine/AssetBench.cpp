/*
 * Times the asset system on loading a key that is already held, awaiting held keys, reading a data
 * asset afresh and instantiating a template. Each benchmark builds a Setup before its timed loop,
 * which writes a JSON file to a temporary directory and fills the catalog of the current
 * AssetSystem. The loops then load or instantiate by key, wait or step a frame, and release their
 * handles, so one iteration leaves none of its own for the next.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

struct Rows {
    std::vector<int> values;
};
// The JSON library finds this by argument-dependent lookup, so it must stay in the same namespace
// as Rows. A document without a "Rows" key makes at() throw.
void from_json(const nlohmann::json& j, Rows& r) {
    r.values = j.at("Rows").get<std::vector<int>>();
}

// A runtime whose asset system knows one data asset (100 rows) and one three-object template.
struct Setup {
    // The process id in the path keeps benchmark processes running at the same time from
    // overwriting or deleting each other's files.
    Setup() : root(std::filesystem::temp_directory_path() / ("vessin-asset-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root);
        nlohmann::json doc;
        // The first pass turns the null document into an object and its "Rows" entry into an
        // array, which ends up holding 0 to 99.
        for (int i = 0; i < 100; ++i) doc["Rows"].push_back(i);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a load can open the file.
        std::ofstream(root / "rows.json") << doc.dump();
        AssetSystem& assets = AssetSystem::Current();
        assets.Catalog().SetRoot(root);
        assets.Catalog().RegisterDataType<Rows>("Rows");
        assets.Catalog().AddData("Masters/Rows", "Rows", "rows.json");
        assets.Catalog().AddTemplate("Prefabs/Unit", [] {
            GameObject* unit = GameObject::CreateTemplate("Unit");
            GameObject::Create("Body", unit->GetTransform());
            GameObject::Create("Shadow", unit->GetTransform());
            return unit;
        });
    }
    ~Setup() {
        // With an error code, a failed removal is ignored rather than thrown out of the
        // destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Declared before root, so it is constructed before the constructor body asks for the current
    // AssetSystem and destroyed last.
    Runtime runtime;
    std::filesystem::path root;
};

// A key that is already held (a factory asking for its template again): lookup, a new handle, release.
void BM_LoadHeldKey(benchmark::State& state) {
    Setup setup;
    AssetSystem& assets = AssetSystem::Current();
    AssetHandle<Rows> held = assets.LoadAssetAsync<Rows>("Masters/Rows");
    held.WaitForCompletion();
    for (auto _ : state) {
        AssetHandle<Rows> handle = assets.LoadAssetAsync<Rows>("Masters/Rows");
        benchmark::DoNotOptimize(handle.WaitForCompletion());
        assets.Release(handle);
    }
}
BENCHMARK(BM_LoadHeldKey);

// The same through the awaited path: 100 tasks per frame each awaiting a held key.
void BM_AwaitHeldKeyHundredPerFrame(benchmark::State& state) {
    Setup setup;
    AssetSystem& assets = AssetSystem::Current();
    AssetHandle<Rows> held = assets.LoadAssetAsync<Rows>("Masters/Rows");
    held.WaitForCompletion();
    std::vector<AssetHandle<Rows>> handles;
    std::vector<Task<std::shared_ptr<Rows>>> tasks;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            handles.push_back(assets.LoadAssetAsync<Rows>("Masters/Rows"));
            tasks.push_back(handles.back().ToTask());
            tasks.back().Start();
        }
        setup.runtime.Step(1.0 / 60.0);
        // Handles are released only after the frame, so all 100 stay held while the tasks are
        // stepped. The reported time covers the whole batch; divide by 100 for one await.
        for (auto& h : handles) assets.Release(h);
        handles.clear();
        tasks.clear();
    }
}
BENCHMARK(BM_AwaitHeldKeyHundredPerFrame);

// A data asset read from its file and parsed each time (nobody holds it between loads).
void BM_LoadDataColdSync(benchmark::State& state) {
    Setup setup;
    AssetSystem& assets = AssetSystem::Current();
    for (auto _ : state) {
        AssetHandle<Rows> handle = assets.LoadAssetAsync<Rows>("Masters/Rows");
        benchmark::DoNotOptimize(handle.WaitForCompletion());
        assets.Release(handle);
    }
    // Stepped after the loop, so this frame is not part of the measured time.
    setup.runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_LoadDataColdSync);

// Damage-number style: instantiate a held template synchronously, 100 per frame, each released again.
void BM_InstantiateSyncHundredPerFrame(benchmark::State& state) {
    Setup setup;
    AssetSystem& assets = AssetSystem::Current();
    Scene* scene = setup.runtime.CreateScene("Battle");
    GameObject* parent = setup.runtime.CreateObject("Canvas", scene, nullptr, false);
    AssetHandle<GameObject> held = assets.LoadAssetAsync<GameObject>("Prefabs/Unit");
    held.WaitForCompletion();
    std::vector<InstanceHandle> handles;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            handles.push_back(assets.InstantiateAsync("Prefabs/Unit", parent->GetTransform()));
            benchmark::DoNotOptimize(handles.back().WaitForCompletion());
        }
        for (auto& h : handles) assets.Release(h);
        handles.clear();
        // Inside the loop, unlike in the cold load, so the frame that follows 100 releases is
        // counted too.
        setup.runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_InstantiateSyncHundredPerFrame);

}  // namespace
