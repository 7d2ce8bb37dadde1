#pragma once

#include <optional>
#include <string>

#include "game/master/BattleAreaMaster.h"
#include "game/master/BattleStageMaster.h"
#include "game/master/MasterManager.h"
#include "game/services/BgmId.h"

// One wave of one stage: its BattleStageMaster row joined with the BattleAreaMaster row of its area and stage.
// Made fresh on every lookup.
class StageWaveInfo {
public:
    int AreaId = 0;
    int StageId = 0;
    int WaveNo = 0;
    std::string Enemies;
    bool IsBoss = false;
    ::BgmId BgmId{};

    // None when no stage row has that (area, stage, wave). A missing table, or a wave whose area and stage have no
    // area row, throws MasterDataError.
    static std::optional<StageWaveInfo> Find(const BattleStageMaster* stages, const BattleAreaMaster* areas, int areaId,
                                             int stageId, int waveNo);
    static std::optional<StageWaveInfo> FindFirstWave(const BattleStageMaster* stages, const BattleAreaMaster* areas,
                                                      int areaId, int stageId);
    // The same over the loaded masters.
    static std::optional<StageWaveInfo> Find(const MasterManager& masters, int areaId, int stageId, int waveNo) {
        return Find(masters.BattleStageMaster().get(), masters.BattleAreaMaster().get(), areaId, stageId, waveNo);
    }
    static std::optional<StageWaveInfo> FindFirstWave(const MasterManager& masters, int areaId, int stageId) {
        return Find(masters, areaId, stageId, 1);
    }
};
