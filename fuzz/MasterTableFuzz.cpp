// Feeds arbitrary text to every master table class, as the text of its file and as the document the asset system
// hands over, and builds the card catalogue from a card table that reads.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/master/CardData.h"
#include "game/master/MasterManager.h"

namespace {

template <class Table>
void ReadTable(std::string_view text, const nlohmann::json* document) {
    Table table;
    const bool read = table.LoadFromJson(text).IsOk();
    if (document) Fuzz::Check(Table().LoadFromDocument(Engine::Json(*document)).IsOk() == read);
    if (!read) return;
    for (const auto& row : table.Rows) Fuzz::Check(table.GetRow(row.ID, false) != nullptr);
    table.GetRowAt(table.Count());
    if constexpr (std::is_same_v<Table, CardMaster>) {
        try {
            CardData::Initialize(&table);
        } catch (const std::exception&) {
            // broken card data fails the start-up with its message
        }
    }
}

}  // namespace

VESSIN_FUZZ_INIT(MasterTableFuzz) {
    Engine::Log::SetConsoleEnabled(false);
}

VESSIN_FUZZ_TARGET(MasterTableFuzz) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document;
    const bool parsed = Engine::ParseJson(text, document).IsOk();
    std::apply([&](auto... table) { (ReadTable<decltype(table)>(text, parsed ? &document : nullptr), ...); },
               MasterTables{});
    return 0;
}
