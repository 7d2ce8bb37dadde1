/*
 * Holds the player's lifetime bests and counters as one JSON record. The counters grow through
 * SaveArithmetic::Add and so stop at the bounds of int. Several fields are constructed as -1,
 * which Repair lifts to a usable number, so it has to run before counting starts: a game over
 * counted on an unrepaired record gives 0 instead of 1.
 */
#pragma once

#include <tuple>

#include "engine/json/JsonRecord.h"
#include "game/app/SaveArithmetic.h"

// Lifetime records and counters.
class RecordSaveData {
public:
    int HighestAreaId() const { return _highestAreaId; }
    int HighestStageId() const { return _highestStageId; }
    int HighestWaveNo() const { return _highestWaveNo; }
    int TotalMergeCount() const { return _totalMergeCount; }
    int GameOverCount() const { return _gameOverCount; }
    int RareCardPickupCount() const { return _rareCardPickupCount; }
    int TotalPlayTimeSecond() const { return _totalPlayTimeSecond; }
    int HighestBossChallengeId() const { return _highestBossChallengeId; }
    int BossChallengeCount() const { return _bossChallengeCount; }
    int HighestWorldId() const { return _highestWorldId; }

    void UpdateHighestProgress(int areaId, int stageId, int waveNo);
    void CountRareCardPickup() { _rareCardPickupCount = SaveArithmetic::Add(_rareCardPickupCount, 1); }
    void CountGameOver() { _gameOverCount = SaveArithmetic::Add(_gameOverCount, 1); }
    // A lower id leaves the best as it is, so callers may pass every id without comparing first.
    void UpdateHighestBossChallengeId(int id) {
        if (id >= _highestBossChallengeId) _highestBossChallengeId = id;
    }
    void CountBossChallenge() { _bossChallengeCount = SaveArithmetic::Add(_bossChallengeCount, 1); }
    // The sum is made in 64 bits and then clamped: 2147483647 plus 5 stays 2147483647. A negative
    // amount would lower the total.
    void AddMergeCount(int n) { _totalMergeCount = SaveArithmetic::Add(_totalMergeCount, n); }

    void Repair();

    // These strings are the keys in the stored text. After renaming one, the value saved under the
    // old key is no longer read into its field.
    static auto JsonMembers() {
        using R = RecordSaveData;
        using Engine::JsonMember;
        return std::tuple{JsonMember("_highestAreaId", &R::_highestAreaId),
                          JsonMember("_highestStageId", &R::_highestStageId),
                          JsonMember("_highestWaveNo", &R::_highestWaveNo),
                          JsonMember("_totalMergeCount", &R::_totalMergeCount),
                          JsonMember("_gameOverCount", &R::_gameOverCount),
                          JsonMember("_rareCardPickupCount", &R::_rareCardPickupCount),
                          JsonMember("_totalPlayTimeSecond", &R::_totalPlayTimeSecond),
                          JsonMember("_highestBossChallengeId", &R::_highestBossChallengeId),
                          JsonMember("_bossChallengeCount", &R::_bossChallengeCount),
                          JsonMember("_highestWorldId", &R::_highestWorldId)};
    }

private:
    // Repair turns -1 into 1 for area, stage and wave, but into 0 for the counters below.
    int _highestAreaId = -1;
    int _highestStageId = -1;
    int _highestWaveNo = -1;
    int _totalMergeCount = -1;
    int _gameOverCount = -1;
    // Usable from the start, unlike the counters constructed as -1.
    int _rareCardPickupCount = 0;
    int _totalPlayTimeSecond = -1;
    int _highestBossChallengeId = -1;
    int _bossChallengeCount = -1;
    // Repair ignores this below 1; from 1 up it moves the value into the area id.
    int _highestWorldId = -1;
};
