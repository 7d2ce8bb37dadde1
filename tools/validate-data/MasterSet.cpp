/*
 * Loads the master tables from JSON files and reports what the game would pass over in silence.
 * Load sends each table through the same steps: read the text, parse it with the table's own
 * class, then walk the same text again for unknown and missing members. A table that fails to read
 * stays null while the rest still load, so one run names every broken file. Callers must test
 * Complete before they dereference the tables.
 */
#include "tools/validate-data/MasterSet.h"

#include <set>
#include <string_view>
#include <tuple>

#include <fmt/format.h>

#include "engine/json/Json.h"

namespace ValidateData {
namespace {

// Row::JsonMembers() gives a tuple of member descriptors, and the fold inserts each name. The
// transparent std::less<> lets a name be looked up by another comparable string type without
// building a std::string.
template <class Row>
std::set<std::string, std::less<>> MemberNames() {
    std::set<std::string, std::less<>> names;
    std::apply([&](const auto&... member) { (names.insert(member.name), ...); }, Row::JsonMembers());
    return names;
}

// Members the game would silently drop: usually a misspelt column.
template <class Table>
void WarnUnknownMembers(const std::string& text, ValidationReport& report) {
    const std::string table(Table::TableName);
    Engine::Json json;
    // A parse failure needs no report here: LoadTable calls this only after the table class has
    // read the same text.
    if (!Engine::ParseJson(text, json) || !json.is_object()) return;
    for (const auto& [key, value] : json.items())
        if (key != "Rows") report.Warning({table}, fmt::format("unknown member \"{}\" is ignored", key));
    auto rows = json.find("Rows");
    if (rows == json.end() || !rows->is_array()) return;
    const auto names = MemberNames<typename Table::Row>();
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        std::optional<int> id;
        if (auto it = row.find("ID"); it != row.end() && it->is_number_integer()) id = it->get<int>();
        for (const auto& [key, value] : row.items())
            if (!names.contains(key)) report.Warning({table, id}, fmt::format("unknown member \"{}\" is ignored", key));
    }
}

// Members a row leaves out read as a new row's values (0, false, ""): almost always a dropped column.
template <class Table>
void ReportMissingMembers(const std::string& text, ValidationReport& report) {
    const std::string table(Table::TableName);
    Engine::Json json;
    if (!Engine::ParseJson(text, json)) return;
    for (const auto& gap : Table::MissingMembers(json)) {
        // gap.position counts from 0, so position 4 is named as row 5 in the message below.
        const auto& row = json["Rows"][gap.position];
        std::optional<int> id;
        if (auto it = row.find("ID"); it != row.end() && it->is_number_integer()) id = it->template get<int>();
        for (std::string_view member : gap.members)
            report.Error(
                {table, id, std::string(member)},
                fmt::format("missing in row {} of the file; the game reads it as a new row's value", gap.position + 1));
    }
}

// `out` is assigned only at the very end, so an early return leaves it as it was: null, for the
// fresh set that Load passes in. Findings from the two member checks do not hold the table back.
template <class Table>
void LoadTable(const FileReader& read, ValidationReport& report, std::shared_ptr<Table>& out) {
    const std::string table(Table::TableName);
    const std::string path = "master/" + table + ".json";
    std::optional<std::string> text = read(path);
    if (!text) {
        report.Error({table}, fmt::format("{} is missing", path));
        return;
    }
    auto loaded = std::make_shared<Table>();
    if (Engine::JsonStatus status = loaded->LoadFromJson(*text); !status) {
        report.Error({table}, fmt::format("{} does not read: {}", path, status.Message()));
        return;
    }
    WarnUnknownMembers<Table>(*text, report);
    ReportMissingMembers<Table>(*text, report);
    out = std::move(loaded);
}

}  // namespace

MasterSet MasterSet::Load(const FileReader& read, ValidationReport& report) {
    MasterSet m;
    // std::tie holds references, so LoadTable fills the members of m itself. The comma fold runs
    // left to right, which fixes the order of findings. A table added to the set must be listed
    // here and in Complete.
    auto all = std::tie(m.BattleSettings, m.BattleRewardMoney, m.BattleArea, m.BattleStage, m.BattleStageMC,
                        m.BattleDeck, m.CardPickupSettings, m.CardCategory, m.CardRank, m.CardEffectType,
                        m.CardRankEffectType, m.Card, m.CardEffect, m.CardRankEffect, m.CardMC, m.CardEffectMC,
                        m.Player, m.PlayerHp, m.PlayerCarryOver, m.Enemy, m.EnemyAttack, m.BossChallenge,
                        m.BossChallengeSettings, m.CardBookSettings, m.PushComeback, m.PushComebackText);
    std::apply([&](auto&... table) { (LoadTable(read, report, table), ...); }, all);
    return m;
}

bool MasterSet::Complete() const {
    return BattleSettings && BattleRewardMoney && BattleArea && BattleStage && BattleStageMC && BattleDeck &&
           CardPickupSettings && CardCategory && CardRank && CardEffectType && CardRankEffectType && Card &&
           CardEffect && CardRankEffect && CardMC && CardEffectMC && Player && PlayerHp && PlayerCarryOver && Enemy &&
           EnemyAttack && BossChallenge && BossChallengeSettings && CardBookSettings && PushComeback &&
           PushComebackText;
}

}  // namespace ValidateData
