/*
 * Joins a wave row with the area row of the same area and stage into one fresh value. Both tables
 * are scanned from the front, so the first matching row wins.
 */
#include "game/master/StageWaveInfo.h"

#include <fmt/format.h>

#include "game/master/MasterDataError.h"

std::optional<StageWaveInfo> StageWaveInfo::Find(const BattleStageMaster* stages, const BattleAreaMaster* areas,
                                                 int areaId, int stageId, int waveNo) {
    if (!stages) throw MasterDataError("StageWaveInfo: the BattleStageMaster table is not loaded");
    const BattleStageMaster::Row* wave = nullptr;
    for (const auto& row : stages->Rows) {
        if (row.AreaId == areaId && row.StageId == stageId && row.WaveNo == waveNo) {
            wave = &row;
            break;
        }
    }
    // An unknown wave is a normal answer and returns before the area table is looked at, so a null
    // areas pointer throws only once a wave has been found.
    if (!wave) return std::nullopt;

    if (!areas) throw MasterDataError("StageWaveInfo: the BattleAreaMaster table is not loaded");
    const BattleAreaMaster::Row* area = nullptr;
    for (const auto& row : areas->Rows) {
        if (row.AreaId == areaId && row.StageId == stageId) {
            area = &row;
            break;
        }
    }
    // A wave without its area row is broken data, not a miss, hence the exception.
    if (!area)
        throw MasterDataError(
            fmt::format("StageWaveInfo: BattleAreaMaster has no row for area {} stage {}", areaId, stageId));

    StageWaveInfo info;
    info.AreaId = wave->AreaId;
    info.StageId = wave->StageId;
    info.WaveNo = wave->WaveNo;
    info.Enemies = wave->Enemies;
    info.IsBoss = wave->IsBoss;
    info.BgmId = area->BgmId;
    return info;
}

std::optional<StageWaveInfo> StageWaveInfo::FindFirstWave(const BattleStageMaster* stages,
                                                          const BattleAreaMaster* areas, int areaId, int stageId) {
    // Wave numbers start at 1, not 0.
    return Find(stages, areas, areaId, stageId, 1);
}
