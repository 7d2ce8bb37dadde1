#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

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
#include "game/master/PlayerCarryOverMaster.h"
#include "game/master/PlayerHpMaster.h"
#include "game/master/PlayerMaster.h"
#include "game/master/PushComebackMaster.h"
#include "game/master/PushComebackTextMaster.h"
#include "tools/validate-data/ValidationReport.h"

namespace ValidateData {

// Reads a data file by its path relative to the assets folder ("master/CardMaster.json"); none when it is absent.
using FileReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

// The 26 master tables, read with the game's own table classes.
struct MasterSet {
    std::shared_ptr<BattleSettingsMaster> BattleSettings;
    std::shared_ptr<BattleRewardMoneyMaster> BattleRewardMoney;
    std::shared_ptr<BattleAreaMaster> BattleArea;
    std::shared_ptr<BattleStageMaster> BattleStage;
    std::shared_ptr<BattleStageMCMaster> BattleStageMC;
    std::shared_ptr<BattleDeckMaster> BattleDeck;
    std::shared_ptr<CardPickupSettingsMaster> CardPickupSettings;
    std::shared_ptr<CardCategoryMaster> CardCategory;
    std::shared_ptr<CardRankMaster> CardRank;
    std::shared_ptr<CardEffectTypeMaster> CardEffectType;
    std::shared_ptr<CardRankEffectTypeMaster> CardRankEffectType;
    std::shared_ptr<CardMaster> Card;
    std::shared_ptr<CardEffectMaster> CardEffect;
    std::shared_ptr<CardRankEffectMaster> CardRankEffect;
    std::shared_ptr<CardMCMaster> CardMC;
    std::shared_ptr<CardEffectMCMaster> CardEffectMC;
    std::shared_ptr<PlayerMaster> Player;
    std::shared_ptr<PlayerHpMaster> PlayerHp;
    std::shared_ptr<PlayerCarryOverMaster> PlayerCarryOver;
    std::shared_ptr<EnemyMaster> Enemy;
    std::shared_ptr<EnemyAttackMaster> EnemyAttack;
    std::shared_ptr<BossChallengeMaster> BossChallenge;
    std::shared_ptr<BossChallengeSettingsMaster> BossChallengeSettings;
    std::shared_ptr<CardBookSettingsMaster> CardBookSettings;
    std::shared_ptr<PushComebackMaster> PushComeback;
    std::shared_ptr<PushComebackTextMaster> PushComebackText;

    // Reads every table from "master/<Table>.json". A missing or unreadable file is an error and leaves its table
    // null; JSON members the row does not declare are warned about, since the game ignores them.
    static MasterSet Load(const FileReader& read, ValidationReport& report);
    bool Complete() const;
};

}  // namespace ValidateData
