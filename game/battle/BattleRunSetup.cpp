/*
 * Carries saved levels and master table values into the growth model, the card lane and the belt.
 * Missing data is met in two ways: a growth table without rows is logged and its level left alone,
 * while a missing base HP row throws. The class keeps no state of its own; callers pass in the
 * models to change, and the pause acts on the shared game clocks.
 */
#include "game/battle/BattleRunSetup.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/app/PlayerSaveData.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/battle_shared/PlayerHpRule.h"
#include "game/master/BattleDeckMaster.h"
#include "game/master/MasterManager.h"
#include "game/master/PlayerCarryOverMaster.h"
#include "game/master/PlayerHpMaster.h"
#include "game/master/PlayerMaster.h"

namespace {

// Holds a level to 1..rows: with 50 rows, 0 becomes 1 and 99 becomes 50.
int ClampLevel(int level, size_t rows) {
    // The row count is capped before the cast, so a huge size cannot turn into a negative int.
    const int max = static_cast<int>(std::min<size_t>(rows, 1u << 30));
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
    // bounds are reversed.
    return std::clamp(level, 1, std::max(max, 1));
}

template <class Table>
const typename Table::Row* GrowthRow(const std::shared_ptr<const Table>& table, int savedLevel, const char* name,
                                     const char* who) {
    if (!table || table->Rows.empty()) {
        Engine::Log::Error(std::string(who) + ": the " + name + " table has no rows");
        return nullptr;
    }
    // The clamped level serves as the row's key, so the lookup relies on keys that run from 1 up
    // to the row count.
    return table->GetRow(ClampLevel(savedLevel, table->Rows.size()), true);
}

template <class Table>
int RowCount(const std::shared_ptr<const Table>& table) {
    return table ? static_cast<int>(std::min<size_t>(table->Rows.size(), 1u << 30)) : 0;
}

}  // namespace

void BattleRunSetup::ApplyGrowthLevels(const MasterManager& masters, const PlayerSaveData& save,
                                       PlayerGrowthModel& growth, const char* who) {
    const auto& hpTable = masters.PlayerHpMaster();
    const auto& deckTable = masters.BattleDeckMaster();
    const auto& carryTable = masters.PlayerCarryOverMaster();
    growth.SetMaxLevels(RowCount(hpTable), RowCount(deckTable), RowCount(carryTable));
    // The level stored is the ID of the row found, not the raw saved number, so level and value
    // come from the same row. The three tables are handled apart: one without rows does not stop
    // the others.
    if (const auto* row = GrowthRow(hpTable, save.HpLevel(), "PlayerHpMaster", who))
        growth.SetHpLevel(row->ID, row->Hp);
    if (const auto* row = GrowthRow(deckTable, save.DeckLevel(), "BattleDeckMaster", who))
        growth.SetDeckLevel(row->ID, row->DeckPower);
    if (const auto* row = GrowthRow(carryTable, save.CarryOverLevel(), "PlayerCarryOverMaster", who))
        growth.SetCarryOverLevel(row->ID, row->Count);
}

int BattleRunSetup::BaseHp(const MasterManager& masters, const char* who) {
    const PlayerMasterRow* base = masters.PlayerMaster() ? masters.PlayerMaster()->GetRowAt(0) : nullptr;
    if (!base) throw std::runtime_error(std::string(who) + ": PlayerMaster has no first row");
    return base->Hp;
}

int BattleRunSetup::FullHp(int baseHp, int bonusHp) {
    return PlayerHpRule::FullHp(baseHp, bonusHp);
}

void BattleRunSetup::ApplyDeckLevel(const MasterManager* masters, int deckLevel, CardLaneModel& lane,
                                    IMainCanvas* canvas) {
    if (!masters || !masters->BattleDeckMaster()) return;
    // The first row with the level wins, and the return below ends the search there.
    for (const BattleDeckMasterRow& row : masters->BattleDeckMaster()->Rows) {
        if (row.Level != deckLevel) continue;
        lane.SetTiming(std::make_shared<CardLaneTiming>(CardLaneTiming{row.NextCardInterval, row.LaneMoveTime,
                                                                       row.ToLaneTime, row.ToGraveyardTime,
                                                                       row.ToDeckNextCardInterval, row.ToDeckTime}));
        // The belt takes the same move time as the lane, so the two keep pace. Without a canvas
        // the lane still gets its timings.
        if (canvas) canvas->SetBeltConveyorScrollTime(row.LaneMoveTime);
        return;
    }
}

void BattleRunSetup::PauseBattleClocks(bool pause) {
    GameClocks::CombatClock().SetPaused(pause);
    GameClocks::CardClock().SetPaused(pause);
}
