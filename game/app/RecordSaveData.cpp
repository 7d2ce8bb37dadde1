/*
 * Raises the stored area, stage and wave as the player advances, and brings loaded values into
 * range.
 */
#include "game/app/RecordSaveData.h"

void RecordSaveData::UpdateHighestProgress(int areaId, int stageId, int waveNo) {
    if (areaId < _highestAreaId) return;
    if (areaId > _highestAreaId) {
        _highestAreaId = areaId;
        // A further area takes its stage and wave even when they are lower: 3-1-1 replaces 2-5-9.
        _highestStageId = stageId;
        _highestWaveNo = waveNo;
    } else if (stageId > _highestStageId) {
        _highestStageId = stageId;
        _highestWaveNo = waveNo;
    } else if (waveNo > _highestWaveNo) {
        _highestWaveNo = waveNo;
    }
}

void RecordSaveData::Repair() {
    auto atLeastOne = [](int& v) { v = v <= 0 ? 1 : v; };
    auto atLeastZero = [](int& v) { v = v < 0 ? 0 : v; };
    atLeastOne(_highestAreaId);
    atLeastOne(_highestStageId);
    atLeastOne(_highestWaveNo);
    atLeastZero(_totalMergeCount);
    atLeastZero(_gameOverCount);
    atLeastZero(_totalPlayTimeSecond);
    atLeastZero(_highestBossChallengeId);
    atLeastZero(_bossChallengeCount);
    // A world id of 1 or more overrides the area, then becomes -1 so that the next repair leaves
    // the area alone.
    if (_highestWorldId >= 1) {
        _highestAreaId = _highestWorldId;
        _highestWorldId = -1;
    }
}
