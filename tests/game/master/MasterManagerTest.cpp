/*
 * Drives MasterManager through complete loads and checks what it stores, what it builds and how it
 * fails. LoadAllAsync asks for all tables at once, waits for them, files each under its kind and
 * builds the static catalogues from them. Some tests run it on the asset system with the fixture
 * files, others on a loader whose results the test releases by hand. A kind's number ties the
 * parts together: it is the index of its address, its table type and its controlled load. When a
 * load fails or is cancelled, the tests expect no table to be stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/TaskCompletionSource.h"
#include "game/master/BattleSpeedUpSettings.h"
#include "game/master/CardData.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/MasterDataError.h"
#include "game/master/MasterManager.h"
#include "game/master/StageWaveInfo.h"
#include "support/EngineFixture.h"
#include "tests/game/master/MasterFixtures.h"

using Engine::CancellationToken;
using Engine::TaskStatus;

namespace {

constexpr int kCount = static_cast<int>(MasterKind::MaxCount);

// Cuts the fixed prefix off the address, so "Master/CardMaster" gives "CardMaster", which is both
// the type name in the catalogue and the fixture's file name. The prefix is cut by length without
// a check, so every address must begin with it.
std::string TableNameOf(int kind) {
    return MasterManager::MasterAddresses()[static_cast<size_t>(kind)].substr(std::string("Master/").size());
}

// The fixture tables in the asset system, each under its address; `types` and `paths` replace entries by kind.
class MasterManagerTest : public Testing::EngineFixture {
protected:
    void AddCatalogue(const std::map<MasterKind, std::string>& types = {},
                      const std::map<MasterKind, std::string>& paths = {}) {
        auto& catalog = Engine::AssetSystem::Current().Catalog();
        catalog.SetRoot(MasterFixtures::Dir());
        for (int i = 0; i < kCount; ++i) {
            const auto kind = static_cast<MasterKind>(i);
            // A replaced type also moves the default path: CardMaster for BattleStageMC reads
            // CardMaster.json. Replacing only the path keeps the expected type, which is how a
            // broken file is put under the right table.
            std::string type = types.count(kind) ? types.at(kind) : TableNameOf(i);
            std::string path = paths.count(kind) ? paths.at(kind) : type + ".json";
            ASSERT_TRUE(catalog.AddData(MasterManager::MasterAddresses()[static_cast<size_t>(i)], type, path));
        }
    }

    // Starts the task and runs frames until it completes or maxFrames is used up, so a load that
    // never ends fails the test instead of hanging it. One test has already started its task, so
    // Start is also called on a running one.
    template <class T>
    void Finish(Engine::Task<T>& task, int maxFrames = 20) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        ASSERT_TRUE(task.IsCompleted());
    }

    static int ReferenceCount(int kind) {
        return Engine::AssetSystem::Current().ReferenceCount(
            MasterManager::MasterAddresses()[static_cast<size_t>(kind)]);
    }

    // GetResult rethrows the task's failure, so its text can be returned here; a successful task
    // gives an empty string.
    static std::string FailureOf(Engine::Task<void>& task) {
        try {
            task.GetResult();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // Samples five kinds, from 0 (BattleSettings) to 25 (PushComebackText), rather than testing
    // each.
    static bool AnyTable(const MasterManager& m) {
        return m.BattleSettingsMaster() || m.BattleStageMaster() || m.CardMaster() || m.EnemyMaster() ||
               m.PushComebackTextMaster();
    }
};

TEST_F(MasterManagerTest, LoadsAllTablesTogetherAndBuildsTheCatalogues) {
    AddCatalogue();
    MasterManager masters;
    Engine::Task<void> load = masters.LoadAllAsync({});
    load.Start();
    // Every load is asked for before the first completes.
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(ReferenceCount(i), 1) << TableNameOf(i);
    EXPECT_FALSE(AnyTable(masters));

    Finish(load);
    ASSERT_EQ(load.Status(), TaskStatus::Succeeded) << FailureOf(load);
    EXPECT_EQ(log.Entries().size(), 0u);
    // Each table under its own property, and no load handle kept.
    EXPECT_EQ(masters.BattleSettingsMaster()->GetRowAt(0)->InitialCardCount, 3);
    EXPECT_EQ(masters.BattleRewardMoneyMaster()->Count(), 2);
    EXPECT_EQ(masters.BattleAreaMaster()->Count(), 4);
    EXPECT_EQ(masters.BattleStageMaster()->Count(), 5);
    EXPECT_EQ(masters.BattleStageMCMaster()->Count(), 0);
    EXPECT_EQ(masters.BattleDeckMaster()->GetRow(2, true)->Price, 100);
    EXPECT_EQ(masters.CardPickupSettingsMaster()->Count(), 1);
    EXPECT_EQ(masters.CardCategoryMaster()->Count(), 5);
    EXPECT_EQ(masters.CardRankMaster()->GetRow(4, true)->Exp, 5);
    EXPECT_EQ(masters.CardEffectTypeMaster()->Count(), 2);
    EXPECT_EQ(masters.CardRankEffectTypeMaster()->Count(), 2);
    EXPECT_EQ(masters.CardMaster()->Count(), 7);
    EXPECT_EQ(masters.CardEffectMaster()->Count(), 4);
    EXPECT_EQ(masters.CardRankEffectMaster()->Count(), 5);
    EXPECT_EQ(masters.CardMCMaster()->Count(), 0);
    EXPECT_EQ(masters.CardEffectMCMaster()->Count(), 0);
    EXPECT_EQ(masters.PlayerMaster()->GetRowAt(0)->Hp, 100);
    EXPECT_EQ(masters.PlayerHpMaster()->Count(), 3);
    EXPECT_EQ(masters.PlayerCarryOverMaster()->Count(), 2);
    EXPECT_EQ(masters.EnemyMaster()->GetRow(201, true)->Hp, 600);
    EXPECT_EQ(masters.EnemyAttackMaster()->Count(), 2);
    EXPECT_EQ(masters.BossChallengeMaster()->Count(), 2);
    EXPECT_EQ(masters.BossChallengeSettingsMaster()->GetRowAt(0)->KeyMaxCount, 3);
    EXPECT_EQ(masters.CardBookSettingsMaster()->GetRowAt(0)->EnhancePrice, 3);
    EXPECT_EQ(masters.PushComebackMaster()->Count(), 3);
    EXPECT_EQ(masters.PushComebackTextMaster()->Count(), 2);
    // The handles are released although the tables are still in use below, so the manager's own
    // shared pointers have to keep them alive.
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(ReferenceCount(i), 0) << TableNameOf(i);

    // The catalogues are filled by LoadAllAsync itself; the test initialises none of them.
    for (const auto& row : masters.CardMaster()->Rows) EXPECT_NE(CardData::GetById(row.ID), nullptr) << row.ID;
    EXPECT_EQ(CardData::GetById(1)->Effects.size(), 2u);
    ASSERT_NE(CardPickupSettings::Instance(), nullptr);
    EXPECT_EQ(CardPickupSettings::Instance()->GetRareCardIds(), (std::vector<int>{4}));
    ASSERT_NE(BattleSpeedUpSettings::Instance(), nullptr);
    EXPECT_EQ(BattleSpeedUpSettings::Instance()->BattleSpeedUpSecond(), 180);
    EXPECT_EQ(StageWaveInfo::Find(masters, 2, 1, 1)->Enemies, "101:4");
    EXPECT_FALSE(StageWaveInfo::FindFirstWave(masters, 3, 1));
}

// A load of one position that the test completes when it wants.
struct ControlledLoads {
    std::vector<Engine::TaskCompletionSource<std::shared_ptr<Engine::Object>>> sources{kCount};
    std::vector<std::string> addresses;
};

// Both arguments are taken by value so that they live in the coroutine frame while it is
// suspended. The token is checked once on entry and not again during the wait.
Engine::Task<std::shared_ptr<Engine::Object>> AwaitControlled(Engine::Task<std::shared_ptr<Engine::Object>> wait,
                                                              CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    std::shared_ptr<Engine::Object> table = co_await wait;
    co_return table;
}

// The returned function shares ownership of the loads, so the manager can call it for as long as
// it keeps it, while the test still holds the same sources.
MasterManager::Loader ControlledLoader(std::shared_ptr<ControlledLoads> loads) {
    return [loads](MasterKind kind, const std::string& address, CancellationToken ct) {
        loads->addresses.push_back(address);
        return AwaitControlled(loads->sources[static_cast<size_t>(kind)].GetTask(), std::move(ct));
    };
}

// Loads one fixture for each index I, in order, so element i has the table type that MasterTables
// lists at i, the same numbering as MasterKind.
template <size_t... I>
std::vector<std::shared_ptr<Engine::Object>> FixtureTables(std::index_sequence<I...>) {
    return {MasterFixtures::Load<std::tuple_element_t<I, MasterTables>>()...};
}

TEST_F(MasterManagerTest, LoadsCompletingInReverseOrderLandUnderTheirOwnProperties) {
    auto loads = std::make_shared<ControlledLoads>();
    auto tables = FixtureTables(std::make_index_sequence<kCount>());
    MasterManager masters(ControlledLoader(loads));
    Engine::Task<void> load = masters.LoadAllAsync({});
    load.Start();
    EXPECT_EQ(loads->addresses, MasterManager::MasterAddresses());

    // Completes the highest kind first and kind 0 last. One frame after each result lets the
    // waiting coroutine go on, and the whole load must stay incomplete until i reaches 0.
    for (int i = kCount - 1; i >= 0; --i) {
        loads->sources[static_cast<size_t>(i)].TrySetResult(tables[static_cast<size_t>(i)]);
        Frames(1);
        if (i > 0) {
            EXPECT_FALSE(load.IsCompleted());
        }
    }
    ASSERT_EQ(load.Status(), TaskStatus::Succeeded) << FailureOf(load);
    // Pointer equality with the table sent for that index: filing goes by kind, not by order of
    // arrival.
    EXPECT_EQ(masters.BattleSettingsMaster(), tables[0]);
    EXPECT_EQ(masters.BattleStageMCMaster(), tables[4]);
    EXPECT_EQ(masters.CardMaster(), tables[11]);
    EXPECT_EQ(masters.EnemyMaster(), tables[19]);
    EXPECT_EQ(masters.PushComebackTextMaster(), tables[25]);
}

TEST_F(MasterManagerTest, AnAssetOfAnotherClassIsStoredAsAbsent) {
    // The BattleStageMC address holds a card table.
    AddCatalogue({{MasterKind::BattleStageMC, "CardMaster"}});
    MasterManager masters;
    Engine::Task<void> load = masters.LoadAllAsync({});
    Finish(load);
    ASSERT_EQ(load.Status(), TaskStatus::Succeeded) << FailureOf(load);
    // The load itself succeeds; the failed type match only turns this one entry into null, and the
    // catalogues are still built.
    EXPECT_EQ(masters.BattleStageMCMaster(), nullptr);
    EXPECT_NE(masters.BattleStageMaster(), nullptr);
    EXPECT_NE(masters.CardMaster(), nullptr);
    EXPECT_NE(CardPickupSettings::Instance(), nullptr);
}

TEST_F(MasterManagerTest, AMissingCardTableFailsTheLoad) {
    // Absent at the card position, then a table of another class there.
    auto loads = std::make_shared<ControlledLoads>();
    auto tables = FixtureTables(std::make_index_sequence<kCount>());
    // The load at this position succeeds with null, so the failure comes from building the
    // catalogues, which need the card table, and not from the loader.
    tables[static_cast<size_t>(MasterKind::Card)] = nullptr;
    MasterManager absent(ControlledLoader(loads));
    Engine::Task<void> load = absent.LoadAllAsync({});
    load.Start();
    for (int i = 0; i < kCount; ++i)
        loads->sources[static_cast<size_t>(i)].TrySetResult(tables[static_cast<size_t>(i)]);
    Frames(2);
    ASSERT_EQ(load.Status(), TaskStatus::Faulted);
    EXPECT_NE(FailureOf(load).find("CardMaster table is not loaded"), std::string::npos) << FailureOf(load);
    EXPECT_THROW(load.GetResult(), MasterDataError);

    AddCatalogue({{MasterKind::Card, "EnemyMaster"}});
    MasterManager wrongClass;
    Engine::Task<void> second = wrongClass.LoadAllAsync({});
    Finish(second);
    ASSERT_EQ(second.Status(), TaskStatus::Faulted);
    EXPECT_THROW(second.GetResult(), MasterDataError);
    EXPECT_EQ(wrongClass.CardMaster(), nullptr);
}

TEST_F(MasterManagerTest, CancellingDuringTheLoadsFailsTheTaskAndStoresNothing) {
    AddCatalogue();
    Engine::CancellationTokenSource cts;
    MasterManager masters;
    Engine::Task<void> load = masters.LoadAllAsync(cts.Token());
    load.Start();
    // Cancelled right after Start, before a frame has run and with the loads still open.
    cts.Cancel();
    Finish(load);
    EXPECT_EQ(load.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(AnyTable(masters));
}

TEST_F(MasterManagerTest, AFailedLoadFailsTheTaskAndStoresNothing) {
    // No catalogue entries: every key is unknown.
    Engine::AssetSystem::Current().Catalog().SetRoot(MasterFixtures::Dir());
    MasterManager masters;
    Engine::Task<void> load = masters.LoadAllAsync({});
    Finish(load);
    ASSERT_EQ(load.Status(), TaskStatus::Faulted);
    EXPECT_THROW(load.GetResult(), Engine::InvalidKeyException);
    EXPECT_FALSE(AnyTable(masters));
}

TEST_F(MasterManagerTest, AMalformedTableFileNamesTheTableAndThePlace) {
    struct Case {
        const char* path;
        std::vector<std::string> fragments;
    };
    // The first file is not valid JSON and is reported by line and column. The second parses, but
    // a member has the wrong type, so it is reported by its path, with rows counted from 0.
    const Case cases[] = {
        {"broken/CardMasterSyntax.json", {"Master/CardMaster", "CardMasterSyntax.json", "line 3, column 17"}},
        {"broken/CardMasterTypes.json", {"Master/CardMaster", "CardMaster: Rows[1].Level", "expected an integer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Engine::AssetSystem::Current().Catalog() = Engine::AssetCatalog();
        AddCatalogue({}, {{MasterKind::Card, c.path}});
        MasterManager masters;
        Engine::Task<void> load = masters.LoadAllAsync({});
        Finish(load);
        ASSERT_EQ(load.Status(), TaskStatus::Faulted);
        const std::string failure = FailureOf(load);
        for (const auto& fragment : c.fragments) EXPECT_NE(failure.find(fragment), std::string::npos) << failure;
        EXPECT_FALSE(AnyTable(masters));
    }
}

}  // namespace
