#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/master/BattleAreaMaster.h"
#include "game/master/BattleDeckMaster.h"
#include "game/master/BattleRewardMoneyMaster.h"
#include "game/master/BattleSettingsMaster.h"
#include "game/master/BattleStageMCMaster.h"
#include "game/master/BattleStageMaster.h"
#include "game/master/BossChallengeMaster.h"
#include "game/master/BossChallengeSettingsMaster.h"
#include "game/master/CardBookSettingsMaster.h"
#include "game/master/CardCategoryMaster.h"
#include "game/master/CardEffectMCMaster.h"
#include "game/master/CardEffectMaster.h"
#include "game/master/CardEffectTypeMaster.h"
#include "game/master/CardMCMaster.h"
#include "game/master/CardMaster.h"
#include "game/master/CardPickupSettingsMaster.h"
#include "game/master/CardRankEffectMaster.h"
#include "game/master/CardRankEffectTypeMaster.h"
#include "game/master/CardRankMaster.h"
#include "game/master/EnemyAttackMaster.h"
#include "game/master/EnemyMaster.h"
#include "game/master/MasterKind.h"
#include "game/master/PlayerCarryOverMaster.h"
#include "game/master/PlayerHpMaster.h"
#include "game/master/PlayerMaster.h"
#include "game/master/PushComebackMaster.h"
#include "game/master/PushComebackTextMaster.h"

// The 26 master table classes, at the position of their MasterKind.
using MasterTables =
    std::tuple<::BattleSettingsMaster, ::BattleRewardMoneyMaster, ::BattleAreaMaster, ::BattleStageMaster,
               ::BattleStageMCMaster, ::BattleDeckMaster, ::CardPickupSettingsMaster, ::CardCategoryMaster,
               ::CardRankMaster, ::CardEffectTypeMaster, ::CardRankEffectTypeMaster, ::CardMaster, ::CardEffectMaster,
               ::CardRankEffectMaster, ::CardMCMaster, ::CardEffectMCMaster, ::PlayerMaster, ::PlayerHpMaster,
               ::PlayerCarryOverMaster, ::EnemyMaster, ::EnemyAttackMaster, ::BossChallengeMaster,
               ::BossChallengeSettingsMaster, ::CardBookSettingsMaster, ::PushComebackMaster, ::PushComebackTextMaster>;

static_assert(std::tuple_size_v<MasterTables> == static_cast<size_t>(MasterKind::MaxCount));

// The table class of a MasterKind.
template <MasterKind Kind>
using MasterTableOf = std::tuple_element_t<static_cast<size_t>(Kind), MasterTables>;

// Each position holds the table named after its kind.
static_assert(MasterTableOf<MasterKind::BattleSettings>::TableName == "BattleSettingsMaster");
static_assert(MasterTableOf<MasterKind::BattleRewardMoney>::TableName == "BattleRewardMoneyMaster");
static_assert(MasterTableOf<MasterKind::BattleArea>::TableName == "BattleAreaMaster");
static_assert(MasterTableOf<MasterKind::BattleStage>::TableName == "BattleStageMaster");
static_assert(MasterTableOf<MasterKind::BattleStageMC>::TableName == "BattleStageMCMaster");
static_assert(MasterTableOf<MasterKind::BattleDeck>::TableName == "BattleDeckMaster");
static_assert(MasterTableOf<MasterKind::CardPickupSettings>::TableName == "CardPickupSettingsMaster");
static_assert(MasterTableOf<MasterKind::CardCategory>::TableName == "CardCategoryMaster");
static_assert(MasterTableOf<MasterKind::CardRank>::TableName == "CardRankMaster");
static_assert(MasterTableOf<MasterKind::CardEffectType>::TableName == "CardEffectTypeMaster");
static_assert(MasterTableOf<MasterKind::CardRankEffectType>::TableName == "CardRankEffectTypeMaster");
static_assert(MasterTableOf<MasterKind::Card>::TableName == "CardMaster");
static_assert(MasterTableOf<MasterKind::CardEffect>::TableName == "CardEffectMaster");
static_assert(MasterTableOf<MasterKind::CardRankEffect>::TableName == "CardRankEffectMaster");
static_assert(MasterTableOf<MasterKind::CardMC>::TableName == "CardMCMaster");
static_assert(MasterTableOf<MasterKind::CardEffectMC>::TableName == "CardEffectMCMaster");
static_assert(MasterTableOf<MasterKind::Player>::TableName == "PlayerMaster");
static_assert(MasterTableOf<MasterKind::PlayerHp>::TableName == "PlayerHpMaster");
static_assert(MasterTableOf<MasterKind::PlayerCarryOver>::TableName == "PlayerCarryOverMaster");
static_assert(MasterTableOf<MasterKind::Enemy>::TableName == "EnemyMaster");
static_assert(MasterTableOf<MasterKind::EnemyAttack>::TableName == "EnemyAttackMaster");
static_assert(MasterTableOf<MasterKind::BossChallenge>::TableName == "BossChallengeMaster");
static_assert(MasterTableOf<MasterKind::BossChallengeSettings>::TableName == "BossChallengeSettingsMaster");
static_assert(MasterTableOf<MasterKind::CardBookSettings>::TableName == "CardBookSettingsMaster");
static_assert(MasterTableOf<MasterKind::PushComeback>::TableName == "PushComebackMaster");
static_assert(MasterTableOf<MasterKind::PushComebackText>::TableName == "PushComebackTextMaster");

// Owns the master tables for the whole run: loads all of them in one parallel batch, then builds the catalogues
// derived from them (card effects, rank effects, cards, battle speed-up, card pickup, in that order).
class MasterManager {
public:
    // Loads the data asset of one position. A result that is not the table class of its position is stored as
    // absent.
    using Loader = std::function<Engine::Task<std::shared_ptr<Engine::Object>>(
        MasterKind kind, const std::string& address, Engine::CancellationToken ct)>;

    // Tables come from the asset system, through AddressableLoadUtil.
    MasterManager();
    // Tables come from `loader` (tests and benchmarks choose when and what each load gives).
    explicit MasterManager(Loader loader);
    MasterManager(const MasterManager&) = delete;
    MasterManager& operator=(const MasterManager&) = delete;

    // The asset address of each master, at the position of its MasterKind.
    static const std::vector<std::string>& MasterAddresses();
    // Teaches the catalogue to read every table class from its JSON form {"Rows":[...]}, under the class's name.
    static void RegisterTableTypes(Engine::AssetCatalog& catalog);

    // Loads every master and builds the derived catalogues. A failed or cancelled load fails the task before any
    // table is stored; a builder's failure (a required table absent, broken card data) fails it after.
    // The manager must outlive the task.
    Engine::Task<void> LoadAllAsync(Engine::CancellationToken ct);

    // Each is null until the load has finished, and stays null when its asset was not a table of its class.
    const std::shared_ptr<const ::BattleSettingsMaster>& BattleSettingsMaster() const {
        return Get<::BattleSettingsMaster>();
    }
    const std::shared_ptr<const ::BattleRewardMoneyMaster>& BattleRewardMoneyMaster() const {
        return Get<::BattleRewardMoneyMaster>();
    }
    const std::shared_ptr<const ::BattleAreaMaster>& BattleAreaMaster() const { return Get<::BattleAreaMaster>(); }
    const std::shared_ptr<const ::BattleStageMaster>& BattleStageMaster() const { return Get<::BattleStageMaster>(); }
    const std::shared_ptr<const ::BattleStageMCMaster>& BattleStageMCMaster() const {
        return Get<::BattleStageMCMaster>();
    }
    const std::shared_ptr<const ::BattleDeckMaster>& BattleDeckMaster() const { return Get<::BattleDeckMaster>(); }
    const std::shared_ptr<const ::CardPickupSettingsMaster>& CardPickupSettingsMaster() const {
        return Get<::CardPickupSettingsMaster>();
    }
    const std::shared_ptr<const ::CardCategoryMaster>& CardCategoryMaster() const {
        return Get<::CardCategoryMaster>();
    }
    const std::shared_ptr<const ::CardRankMaster>& CardRankMaster() const { return Get<::CardRankMaster>(); }
    const std::shared_ptr<const ::CardEffectTypeMaster>& CardEffectTypeMaster() const {
        return Get<::CardEffectTypeMaster>();
    }
    const std::shared_ptr<const ::CardRankEffectTypeMaster>& CardRankEffectTypeMaster() const {
        return Get<::CardRankEffectTypeMaster>();
    }
    const std::shared_ptr<const ::CardMaster>& CardMaster() const { return Get<::CardMaster>(); }
    const std::shared_ptr<const ::CardEffectMaster>& CardEffectMaster() const { return Get<::CardEffectMaster>(); }
    const std::shared_ptr<const ::CardRankEffectMaster>& CardRankEffectMaster() const {
        return Get<::CardRankEffectMaster>();
    }
    const std::shared_ptr<const ::CardMCMaster>& CardMCMaster() const { return Get<::CardMCMaster>(); }
    const std::shared_ptr<const ::CardEffectMCMaster>& CardEffectMCMaster() const {
        return Get<::CardEffectMCMaster>();
    }
    const std::shared_ptr<const ::PlayerMaster>& PlayerMaster() const { return Get<::PlayerMaster>(); }
    const std::shared_ptr<const ::PlayerHpMaster>& PlayerHpMaster() const { return Get<::PlayerHpMaster>(); }
    const std::shared_ptr<const ::PlayerCarryOverMaster>& PlayerCarryOverMaster() const {
        return Get<::PlayerCarryOverMaster>();
    }
    const std::shared_ptr<const ::EnemyMaster>& EnemyMaster() const { return Get<::EnemyMaster>(); }
    const std::shared_ptr<const ::EnemyAttackMaster>& EnemyAttackMaster() const { return Get<::EnemyAttackMaster>(); }
    const std::shared_ptr<const ::BossChallengeMaster>& BossChallengeMaster() const {
        return Get<::BossChallengeMaster>();
    }
    const std::shared_ptr<const ::BossChallengeSettingsMaster>& BossChallengeSettingsMaster() const {
        return Get<::BossChallengeSettingsMaster>();
    }
    const std::shared_ptr<const ::CardBookSettingsMaster>& CardBookSettingsMaster() const {
        return Get<::CardBookSettingsMaster>();
    }
    const std::shared_ptr<const ::PushComebackMaster>& PushComebackMaster() const {
        return Get<::PushComebackMaster>();
    }
    const std::shared_ptr<const ::PushComebackTextMaster>& PushComebackTextMaster() const {
        return Get<::PushComebackTextMaster>();
    }

private:
    template <class... T>
    static std::tuple<std::shared_ptr<const T>...> PointersOf(std::tuple<T...>*);
    using TablePointers = decltype(PointersOf(static_cast<MasterTables*>(nullptr)));

    template <class T>
    const std::shared_ptr<const T>& Get() const {
        return std::get<std::shared_ptr<const T>>(_tables);
    }
    void Store(const std::vector<std::shared_ptr<Engine::Object>>& loaded);
    void BuildDerivedData() const;

    Loader _loader;
    TablePointers _tables;
};
