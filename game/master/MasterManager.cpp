/*
 * Loads every master table at once, stores each at the position of its MasterKind, then builds the
 * catalogues derived from them. The MasterTables tuple drives it all: index sequences over it
 * produce the loaders, the catalogue registrations, the addresses and the typed store, so a
 * table's position is its identity throughout. Storing waits for all loads, and the derived data
 * waits for the store.
 */
#include "game/master/MasterManager.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "game/master/BattleSpeedUpSettings.h"
#include "game/master/CardData.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/CardRankEffectData.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

constexpr size_t kMasterCount = std::tuple_size_v<MasterTables>;

// A table of another class under the address is no failure of the load: it is stored as absent.
template <class T>
Engine::Task<std::shared_ptr<Engine::Object>> LoadTable(std::string address, Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<T>> load = AddressableLoadUtil::LoadAsync<T>(address, std::move(ct), true);
    std::shared_ptr<T> table;
    try {
        // Only a wrong asset type is swallowed, leaving the pointer null; other failures and
        // cancellation pass on to the caller.
        table = co_await load;
    } catch (const Engine::WrongAssetTypeException&) {
    }
    co_return table;
}

using TableLoad = Engine::Task<std::shared_ptr<Engine::Object>> (*)(std::string, Engine::CancellationToken);

// Makes one function pointer per table class, so that a MasterKind known only at run time can pick
// a template instance.
template <size_t... I>
constexpr std::array<TableLoad, kMasterCount> TableLoads(std::index_sequence<I...>) {
    return {&LoadTable<std::tuple_element_t<I, MasterTables>>...};
}

Engine::Task<std::shared_ptr<Engine::Object>> LoadFromAssets(MasterKind kind, const std::string& address,
                                                             Engine::CancellationToken ct) {
    static constexpr auto loads = TableLoads(std::make_index_sequence<kMasterCount>());
    // The address is copied into LoadTable's by-value parameter, so the coroutine does not depend
    // on the caller's string while suspended.
    return loads[static_cast<size_t>(kind)](address, std::move(ct));
}

// Rows that leave members out read them as a new row's values; said once per table, with how many rows do.
template <class T>
void LogMissingMembers(const Engine::Json& document) {
    // Counts, for each member name, the rows without it. A member that 3 of 40 rows lack is listed
    // as "Hp (3 of 40 rows)".
    std::map<std::string_view, int> rowsLacking;
    for (const auto& gap : T::MissingMembers(document))
        for (std::string_view member : gap.members) ++rowsLacking[member];
    if (rowsLacking.empty()) return;
    std::string list;
    for (const auto& [member, rows] : rowsLacking)
        list += fmt::format("{}{} ({} of {} rows)", list.empty() ? "" : ", ", member, rows, document["Rows"].size());
    Engine::Log::Error(fmt::format("{}: rows lack {}; those read as a new row's values", T::TableName, list));
}

// The reader registered here throws AssetException when the document cannot be read, but a row
// with missing members is only logged and its table is still used.
template <class T>
void RegisterTableType(Engine::AssetCatalog& catalog) {
    catalog.RegisterDataType<T>(std::string(T::TableName), [](const nlohmann::json& plain) {
        auto table = std::make_shared<T>();
        const Engine::Json document(plain);
        Engine::JsonStatus status = table->LoadFromDocument(document);
        if (!status) throw Engine::AssetException(std::string(T::TableName) + ": " + status.Message());
        LogMissingMembers<T>(document);
        return table;
    });
}

template <size_t... I>
void RegisterAll(Engine::AssetCatalog& catalog, std::index_sequence<I...>) {
    (RegisterTableType<std::tuple_element_t<I, MasterTables>>(catalog), ...);
}

template <size_t... I>
std::vector<std::string> Addresses(std::index_sequence<I...>) {
    // The pack expands in tuple order, so address i belongs to MasterKind i.
    return {("Master/" + std::string(std::tuple_element_t<I, MasterTables>::TableName))...};
}

}  // namespace

MasterManager::MasterManager() : MasterManager(Loader()) {}

MasterManager::MasterManager(Loader loader) : _loader(std::move(loader)) {}

const std::vector<std::string>& MasterManager::MasterAddresses() {
    static const std::vector<std::string> addresses = Addresses(std::make_index_sequence<kMasterCount>());
    return addresses;
}

void MasterManager::RegisterTableTypes(Engine::AssetCatalog& catalog) {
    RegisterAll(catalog, std::make_index_sequence<kMasterCount>());
}

Engine::Task<void> MasterManager::LoadAllAsync(Engine::CancellationToken ct) {
    // A loader passed to the constructor bypasses the asset system, so the table types are
    // registered only without one.
    if (!_loader) RegisterTableTypes(Engine::AssetSystem::Current().Catalog());
    const auto& addresses = MasterAddresses();

    // Every load is in flight before any is awaited.
    std::vector<Engine::Task<std::shared_ptr<Engine::Object>>> loads;
    loads.reserve(kMasterCount);
    for (size_t i = 0; i < kMasterCount; ++i) {
        const auto kind = static_cast<MasterKind>(i);
        loads.push_back(_loader ? _loader(kind, addresses[i], ct) : LoadFromAssets(kind, addresses[i], ct));
        // Started inside the loop, so that the loads overlap instead of running one after another.
        loads.back().Start();
    }
    Engine::Task<std::vector<std::shared_ptr<Engine::Object>>> all = Engine::Async::WhenAll(std::move(loads));
    std::vector<std::shared_ptr<Engine::Object>> loaded = co_await all;

    // Reached only when every load succeeded; a failed one throws from the co_await above and
    // leaves the stored tables as they were.
    Store(loaded);
    BuildDerivedData();
}

namespace {

// Casts each result to the class of its position. A null result or an object of another class
// becomes a null pointer, and replaces whatever was stored there.
template <size_t... I, class Pointers>
void StoreByPosition(const std::vector<std::shared_ptr<Engine::Object>>& loaded, Pointers& tables,
                     std::index_sequence<I...>) {
    ((std::get<I>(tables) = std::dynamic_pointer_cast<const std::tuple_element_t<I, MasterTables>>(loaded[I])), ...);
}

}  // namespace

void MasterManager::Store(const std::vector<std::shared_ptr<Engine::Object>>& loaded) {
    StoreByPosition(loaded, _tables, std::make_index_sequence<kMasterCount>());
}

// The builders read the tables through the accessors, so Store must run first. A throw from one
// skips those after it, while the tables and the catalogues already built stay in place.
void MasterManager::BuildDerivedData() const {
    // Cards take their effects from the two effect catalogues; the pickup lists resolve ids through the cards.
    CardEffectData::Initialize(CardEffectMaster().get());
    CardRankEffectData::Initialize(CardRankEffectMaster().get());
    // Has to precede the pickup settings below, whose id lists are checked against CardData.
    CardData::Initialize(CardMaster().get());
    BattleSpeedUpSettings::Initialize(BattleSettingsMaster().get());
    CardPickupSettings::Initialize(CardPickupSettingsMaster().get());
}
