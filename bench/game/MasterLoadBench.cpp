#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/master/BattleSpeedUpSettings.h"
#include "game/master/CardData.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/MasterManager.h"
#include "tests/game/master/MasterFixtures.h"

// Runs on the small test data set until the shipped tables exist; then point the catalogue at assets/master.

namespace {

constexpr size_t kCount = std::tuple_size_v<MasterTables>;

template <size_t... I>
std::vector<std::string> TableNames(std::index_sequence<I...>) {
    return {std::string(std::tuple_element_t<I, MasterTables>::TableName)...};
}

// The whole start-up load: 26 files read and parsed through the asset system, then the catalogues built.
void BM_LoadAllMasters(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Engine::Runtime runtime;
    Engine::HeadlessHost host(runtime);
    auto& catalog = Engine::AssetSystem::Current().Catalog();
    catalog.SetRoot(MasterFixtures::Dir());
    const auto names = TableNames(std::make_index_sequence<kCount>());
    for (size_t i = 0; i < kCount; ++i)
        catalog.AddData(MasterManager::MasterAddresses()[i], names[i], names[i] + ".json");

    for (auto _ : state) {
        MasterManager masters;
        Engine::Task<void> load = masters.LoadAllAsync({});
        load.Start();
        host.RunUntil([&] { return load.IsCompleted(); }, 10);
        load.GetResult();
        benchmark::DoNotOptimize(masters.CardMaster());
    }
}
BENCHMARK(BM_LoadAllMasters)->Unit(benchmark::kMicrosecond);

template <size_t... I>
void ReadAll(const std::vector<std::string>& texts, std::index_sequence<I...>) {
    (benchmark::DoNotOptimize(std::tuple_element_t<I, MasterTables>().LoadFromJson(texts[I])), ...);
}

// Parsing and reading the 26 table texts alone, without files or the asset system.
void BM_ReadAllTableTexts(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const auto& name : TableNames(std::make_index_sequence<kCount>())) texts.push_back(MasterFixtures::Read(name));
    for (auto _ : state) ReadAll(texts, std::make_index_sequence<kCount>());
}
BENCHMARK(BM_ReadAllTableTexts)->Unit(benchmark::kMicrosecond);

// The derived catalogues alone, from tables already read.
void BM_BuildCatalogues(benchmark::State& state) {
    auto effects = MasterFixtures::Load<CardEffectMaster>();
    auto ranks = MasterFixtures::Load<CardRankEffectMaster>();
    auto cards = MasterFixtures::Load<CardMaster>();
    auto settings = MasterFixtures::Load<BattleSettingsMaster>();
    auto pickup = MasterFixtures::Load<CardPickupSettingsMaster>();
    for (auto _ : state) {
        CardEffectData::Initialize(effects.get());
        CardRankEffectData::Initialize(ranks.get());
        CardData::Initialize(cards.get());
        BattleSpeedUpSettings::Initialize(settings.get());
        CardPickupSettings::Initialize(pickup.get());
    }
}
BENCHMARK(BM_BuildCatalogues)->Unit(benchmark::kMicrosecond);

}  // namespace
