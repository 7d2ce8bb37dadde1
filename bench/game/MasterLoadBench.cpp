/*
 * Splits the cost of loading the master tables into three measurements: the whole asynchronous
 * load, the parsing of texts already in memory, and the building of catalogues from tables already
 * read. The list of tables comes from the MasterTables tuple, which is unpacked at compile time
 * for both the names and the parsing, so the two stay in step.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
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
#include "game/app/GameAppAssets.h"

#ifndef VESSIN_ASSETS_DIR
#error "the benchmarks need VESSIN_ASSETS_DIR"
#endif

// Runs on the shipped tables (assets/master), as the game loads them at start-up.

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
    catalog.SetRoot(VESSIN_ASSETS_DIR);
    GameAppAssets::Register(catalog);

    for (auto _ : state) {
        MasterManager masters;
        Engine::Task<void> load = masters.LoadAllAsync({});
        load.Start();
        // Start alone does not finish the load; the host is run until the task reports completion,
        // and only then is the result taken.
        host.RunUntil([&] { return load.IsCompleted(); }, 10);
        load.GetResult();
        benchmark::DoNotOptimize(masters.CardMaster());
    }
}
BENCHMARK(BM_LoadAllMasters)->Unit(benchmark::kMicrosecond);

// A file that cannot be opened gives an empty string here and no error, so the failure first
// reaches LoadFromJson.
std::string ReadShipped(const std::string& name) {
    std::ifstream in(std::string(VESSIN_ASSETS_DIR) + "/master/" + name + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Table>
std::shared_ptr<Table> LoadShipped() {
    auto table = std::make_shared<Table>();
    table->LoadFromJson(ReadShipped(std::string(Table::TableName)));
    return table;
}

// The fold parses the texts from first to last, each into a fresh temporary table, and needs one
// text for every index.
template <size_t... I>
void ReadAll(const std::vector<std::string>& texts, std::index_sequence<I...>) {
    (benchmark::DoNotOptimize(std::tuple_element_t<I, MasterTables>().LoadFromJson(texts[I])), ...);
}

// Parsing and reading the 26 table texts alone, without files or the asset system.
void BM_ReadAllTableTexts(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const auto& name : TableNames(std::make_index_sequence<kCount>())) texts.push_back(ReadShipped(name));
    for (auto _ : state) ReadAll(texts, std::make_index_sequence<kCount>());
}
BENCHMARK(BM_ReadAllTableTexts)->Unit(benchmark::kMicrosecond);

// The derived catalogues alone, from tables already read.
void BM_BuildCatalogues(benchmark::State& state) {
    // These pointers own the tables throughout the loop, as Initialize is handed only raw ones.
    auto effects = LoadShipped<CardEffectMaster>();
    auto ranks = LoadShipped<CardRankEffectMaster>();
    auto cards = LoadShipped<CardMaster>();
    auto settings = LoadShipped<BattleSettingsMaster>();
    auto pickup = LoadShipped<CardPickupSettingsMaster>();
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
