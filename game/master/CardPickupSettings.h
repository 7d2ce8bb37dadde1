#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/master/CardPickupSettingsMaster.h"

// The card pickup settings of row 0 of CardPickupSettingsMaster, with its card-id lists parsed once and split by
// rarity through the card catalogue. One shared instance, built at the master load after the card catalogue.
class CardPickupSettings {
public:
    int RareCardInterval() const { return _rareCardInterval; }
    int RareCardAppearPercent() const { return _rareCardAppearPercent; }
    int RareCardAppearPercentMax() const { return _rareCardAppearPercentMax; }
    int RareCardFirstWave() const { return _rareCardFirstWave; }
    int LockCardIntervalMin() const { return _lockCardIntervalMin; }
    int LockCardIntervalMax() const { return _lockCardIntervalMax; }
    int LockTargetCardPercent() const { return _lockTargetCardPercent; }
    int LockRareCardPercent() const { return _lockRareCardPercent; }
    int RewardLevel2UpPercent() const { return _rewardLevel2UpPercent; }
    int RewardLevel2UpRarePercent() const { return _rewardLevel2UpRarePercent; }

    // Fresh copies each call; the caller may shuffle or change them.
    std::vector<int> GetNormalCardIds() const { return _normalCardIds; }
    std::vector<int> GetRareCardIds() const { return _rareCardIds; }
    std::vector<int> GetFirstRareCardIds() const { return _firstRareCardIds; }

    // The lock lists themselves: the card pickup shuffles them in place.
    std::vector<int>& LockNormalCardIds() { return _lockNormalCardIds; }
    std::vector<int>& LockRareCardIds() { return _lockRareCardIds; }
    const std::vector<int>& LockNormalCardIds() const { return _lockNormalCardIds; }
    const std::vector<int>& LockRareCardIds() const { return _lockRareCardIds; }

    // Null until built, and when the table has no row 0 (that lookup logs an error).
    static const std::shared_ptr<CardPickupSettings>& Instance() { return _instance; }
    // A missing table, or an id list that is empty, holds an empty or non-numeric piece or an id the card
    // catalogue lacks, throws MasterDataError; the previous instance then stays.
    static void Initialize(const CardPickupSettingsMaster* master);

private:
    int _rareCardInterval = 0;
    int _rareCardAppearPercent = 0;
    int _rareCardAppearPercentMax = 0;
    int _rareCardFirstWave = 0;
    int _lockCardIntervalMin = 0;
    int _lockCardIntervalMax = 0;
    int _lockTargetCardPercent = 0;
    int _lockRareCardPercent = 0;
    int _rewardLevel2UpPercent = 0;
    int _rewardLevel2UpRarePercent = 0;
    std::vector<int> _normalCardIds;
    std::vector<int> _rareCardIds;
    std::vector<int> _firstRareCardIds;
    std::vector<int> _lockNormalCardIds;
    std::vector<int> _lockRareCardIds;

    static inline std::shared_ptr<CardPickupSettings> _instance;
};
