#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"

class MasterManager;

// The current run: where it stands, its deck, and when the next rare and locked card pickups come.
class BattleSaveData {
public:
    int CurrentAreaId() const { return _currentAreaId; }
    int CurrentStageId() const { return _currentStageId; }
    int CurrentWaveNo() const { return _currentWaveNo; }
    // None after a game over until the next read deals a deck.
    const std::optional<std::vector<int>>& OwnCardIds() const { return _ownCardIds; }
    void SetOwnCardIds(std::optional<std::vector<int>> ids) { _ownCardIds = std::move(ids); }
    const std::optional<std::vector<int>>& CarryOverCardIds() const { return _carryOverCardIds; }
    int GameOverCount() const { return _gameOverCount; }
    int WaveClearCount() const { return _waveClearCount; }
    int RareCardPickupWave() const { return _rareCardPickupWave; }
    int LockCardPickupWave() const { return _lockCardPickupWave; }
    int BattleSpeedIndex() const { return _battleSpeedIndex; }
    void SetBattleSpeedIndex(int v) { _battleSpeedIndex = v; }
    int AutoReviveCount() const { return _autoReviveCount; }
    void SetAutoReviveCount(int v) { _autoReviveCount = v; }
    bool IsMergeTutorialEnd() const { return _isMergeTutorialEnd; }
    bool IsCardDetailToggleOn() const { return _isCardDetailToggleOn; }
    void SetIsCardDetailToggleOn(bool v) { _isCardDetailToggleOn = v; }
    int CurrentWorldId() const { return _currentWorldId; }

    bool IsRareCardInPickup() const { return _rareCardPickupWave <= _waveClearCount; }
    bool IsLockCardInPickup() const { return _lockCardPickupWave <= _waveClearCount; }

    // A wave was cleared and the run goes on in the same stage, at `waveNo`. The battle's phase model counts the
    // waves; the save only stores its number at the save points, so a run restarted before the save replays the
    // wave it had cleared.
    void AdvanceWave(int waveNo);
    // The last wave of a stage was cleared: on to the next stage, the next area, or back to area 1 stage 1 after
    // the last one.
    void AdvanceStage(const MasterManager& masters);
    // Resets the run after a game over, keeping the given cards for the next deck.
    void SetGameOver(std::vector<int> carryOverCardIds);
    void SetMergeTutorialEnd() { _isMergeTutorialEnd = true; }

    void DrawRareCardPickupWave(bool first);
    void DrawLockCardPickupWave();

    // The repair after a read; deals a starting deck when there is none.
    void Repair(const MasterManager& masters);

    static auto JsonMembers() {
        using B = BattleSaveData;
        using Engine::JsonMember;
        return std::tuple{JsonMember("_currentAreaId", &B::_currentAreaId),
                          JsonMember("_currentStageId", &B::_currentStageId),
                          JsonMember("_currentWaveNo", &B::_currentWaveNo),
                          JsonMember("_ownCardIds", &B::_ownCardIds),
                          JsonMember("_carryOverCardIds", &B::_carryOverCardIds),
                          JsonMember("_gameOverCount", &B::_gameOverCount),
                          JsonMember("_waveClearCount", &B::_waveClearCount),
                          JsonMember("_rareCardPickupWave", &B::_rareCardPickupWave),
                          JsonMember("_lockCardPickupWave", &B::_lockCardPickupWave),
                          JsonMember("_battleSpeedIndex", &B::_battleSpeedIndex),
                          JsonMember("_autoReviveCount", &B::_autoReviveCount),
                          JsonMember("_isMergeTutorialEnd", &B::_isMergeTutorialEnd),
                          JsonMember("_isCardDetailToggleOn", &B::_isCardDetailToggleOn),
                          JsonMember("_currentWorldId", &B::_currentWorldId)};
    }

private:
    void DealStartingDeck(const MasterManager& masters);
    void DropUnknownCards();

    int _currentAreaId = -1;
    int _currentStageId = -1;
    int _currentWaveNo = -1;
    std::optional<std::vector<int>> _ownCardIds;
    std::optional<std::vector<int>> _carryOverCardIds;
    int _gameOverCount = 0;
    int _waveClearCount = 0;
    int _rareCardPickupWave = 0;
    int _lockCardPickupWave = 0;
    int _battleSpeedIndex = 0;
    int _autoReviveCount = 0;
    bool _isMergeTutorialEnd = false;
    bool _isCardDetailToggleOn = false;
    int _currentWorldId = -1;
};
