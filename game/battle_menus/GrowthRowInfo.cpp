/*
 * Turns the level tables into the texts and prices of the level-up screens. Of picks the table and
 * the quantity for a growth kind and lets Fill format the current and next rows, while NextPrice
 * looks up the price alone. Both find rows by their Level value, so a level missing from the table
 * counts as the end of the ladder.
 */
#include "game/battle_menus/GrowthRowInfo.h"

#include <fmt/format.h>

#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/PlayerHpRule.h"
#include "game/master/MasterManager.h"

namespace {

constexpr const char* kHpFormat = "{}";
// Two decimals: a power of 1.5 reads "x1.50". The format needs a floating-point value, as fmt
// throws on an integer here.
constexpr const char* kDeckPowerFormat = "x{:.2f}";
constexpr const char* kCountFormat = "{}";

template <class Table>
const typename Table::Row* RowOfLevel(const std::shared_ptr<const Table>& table, int level) {
    // A table that is not there behaves like an empty one.
    if (!table) return nullptr;
    for (const auto& row : table->Rows)
        if (row.Level == level) return &row;
    return nullptr;
}

// Fills the texts of one ladder from its rows: `value` gives a row's quantity, `format` shows it.
template <class Table, class Value>
GrowthRowInfo Fill(const std::shared_ptr<const Table>& table, int level, const char* format, Value value) {
    GrowthRowInfo info;
    info.Level = level;
    const auto* current = RowOfLevel(table, level);
    // The price belongs to the row being bought: at level 3 the row of level 4 gives both Next and
    // Price.
    const auto* next = RowOfLevel(table, level + 1);
    // A level without a row shows the quantity of nothing, as a new ladder would.
    info.Current = current ? fmt::format(fmt::runtime(format), value(*current)) : std::string();
    if (next) {
        info.Next = fmt::format(fmt::runtime(format), value(*next));
        info.Price = next->Price;
    } else {
        // At the top the next value repeats the current one, and -1 fails IsAffordable whatever
        // the money.
        info.Next = info.Current;
        info.Price = -1;
    }
    return info;
}

}  // namespace

GrowthRowInfo GrowthRowInfo::Of(GrowthKind kind, const PlayerGrowthModel& growth, const MasterManager* masters) {
    if (masters) {
        switch (kind) {
            case GrowthKind::Hp: {
                // Full HP combines the player's base HP, from the first player row, with the
                // ladder row's HP. A missing player row counts as base 0.
                const auto& players = masters->PlayerMaster();
                const auto* base = players ? players->GetRowAt(0) : nullptr;
                const int baseHp = base ? base->Hp : 0;
                return Fill(masters->PlayerHpMaster(), growth.HpLevel(), kHpFormat,
                            [baseHp](const PlayerHpMasterRow& row) { return PlayerHpRule::FullHp(baseHp, row.Hp); });
            }
            case GrowthKind::Deck:
                return Fill(masters->BattleDeckMaster(), growth.DeckLevel(), kDeckPowerFormat,
                            [](const BattleDeckMasterRow& row) { return row.DeckPower; });
            case GrowthKind::CarryOver:
                return Fill(masters->PlayerCarryOverMaster(), growth.CarryOverLevel(), kCountFormat,
                            [](const PlayerCarryOverMasterRow& row) { return row.Count; });
        }
    }
    // Reached without masters or with a kind that matches no case: both texts read "-1", and Level
    // and Price keep their default of -1.
    GrowthRowInfo none;
    none.Current = none.Next = fmt::format(kCountFormat, -1);
    return none;
}

int GrowthRowInfo::NextPrice(GrowthKind kind, int level, const MasterManager* masters) {
    if (!masters) return -1;
    const auto price = [](const auto* row) { return row ? row->Price : -1; };
    switch (kind) {
        case GrowthKind::Hp:
            return price(RowOfLevel(masters->PlayerHpMaster(), level + 1));
        case GrowthKind::Deck:
            return price(RowOfLevel(masters->BattleDeckMaster(), level + 1));
        case GrowthKind::CarryOver:
            return price(RowOfLevel(masters->PlayerCarryOverMaster(), level + 1));
    }
    return -1;
}
