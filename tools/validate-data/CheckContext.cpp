/*
 * Gives the table checks their shared tools: values are tested on the spot, while asset and text
 * keys are queued with the place they came from. Findings go to the one report, and nothing here
 * throws or stops a run by itself. The list parsers report each bad piece and return the good
 * ones, so callers can go on with ids known to exist. Boss enemies are not marked in the data but
 * worked out from the waves they lead.
 */
#include "tools/validate-data/CheckContext.h"

#include <map>
#include <set>
#include <string_view>

#include "game/services/StringParseUtility.h"

namespace ValidateData {
namespace {

// Far beyond any wave the screen can show; it keeps a typo from filling memory.
constexpr int kMaxCount = StringParseUtility::MaxCountPerPiece;

}  // namespace

void CheckContext::UseAsset(const std::string& key, Where where) {
    if (key.empty()) {
        report.Error(std::move(where), "no asset key");
        return;
    }
    assets.push_back({key, std::move(where)});
}

// formatArgs is the number of values the text will be formatted with, and it travels with the key.
// The same key may be queued several times with different counts.
void CheckContext::UseText(const std::string& table, const std::string& key, Where where, int formatArgs) {
    if (key.empty()) {
        // A label column is often checked once per bonus row; say it once.
        Issue issue{Severity::Error, where, fmt::format("no {} entry named", table)};
        // The formatted message serves as the key, so the same empty label at the same place is
        // reported once. The copy of where in the issue is needed because the original is moved
        // into the report.
        if (_emptyTextKeys.insert(ValidationReport::Format(issue)).second)
            report.Error(std::move(where), std::move(issue.message));
        return;
    }
    texts.push_back({table, key, std::move(where), formatArgs});
}

bool CheckContext::CheckEnum(const Where& where, int value, int min, int max, const char* enumName) {
    if (value >= min && value <= max) return true;
    report.Error(where, fmt::format("{} is not a {} (valid: {} to {})", value, enumName, min, max));
    return false;
}

void CheckContext::CheckAtMost(const Where& where, int value, int max) {
    if (value > max) report.Error(where, fmt::format("{} is above {}; the game would use {}", value, max, max));
}

// Expands the text into one id per enemy, in order: "3:2,5:1" becomes 3, 3, 5 if both enemies
// exist.
std::vector<int> CheckContext::ParseEnemyText(const std::string& text, const Where& where) {
    std::vector<int> ids;
    if (text.empty()) {
        report.Error(where, "no enemies");
        return ids;
    }
    const std::string_view all(text);
    size_t start = 0;
    // The <= lets a trailing comma produce one last empty piece, which is then reported. Positions
    // count from 1 and include rejected pieces.
    for (int position = 1; start <= all.size(); ++position) {
        size_t comma = all.find(',', start);
        if (comma == std::string_view::npos) comma = all.size();
        const std::string_view piece = all.substr(start, comma - start);
        start = comma + 1;
        const size_t colon = piece.find(':');
        auto id =
            colon == std::string_view::npos ? std::nullopt : StringParseUtility::TryParseInt(piece.substr(0, colon));
        auto count =
            colon == std::string_view::npos ? std::nullopt : StringParseUtility::TryParseInt(piece.substr(colon + 1));
        if (!id || !count) {
            report.Error(where,
                         fmt::format("piece {} (\"{}\") is not enemyId:count; the game skips it", position, piece));
            continue;
        }
        if (*count < 1) {
            report.Error(where, fmt::format("piece {} (\"{}\") has a count below 1; the game spawns nothing for it",
                                            position, piece));
            continue;
        }
        if (*count > kMaxCount) {
            report.Error(where,
                         fmt::format("piece {} (\"{}\") spawns more than {} enemies", position, piece, kMaxCount));
            continue;
        }
        if (!m.Enemy->GetRow(*id, false)) {
            report.Error(where, fmt::format("enemy {} (piece {}) is not in EnemyMaster", *id, position));
            continue;
        }
        ids.insert(ids.end(), static_cast<size_t>(*count), *id);
    }
    return ids;
}

// Repeated ids are kept in the result, so callers can detect them. Every id returned has a row in
// the card table.
std::vector<int> CheckContext::ParseCardIdList(const std::string& text, const Where& where) {
    std::vector<int> ids;
    if (text.empty()) {
        report.Error(where, "empty; the game refuses to start without cards here");
        return ids;
    }
    const std::string_view all(text);
    size_t start = 0;
    for (int position = 1; start <= all.size(); ++position) {
        size_t comma = all.find(',', start);
        if (comma == std::string_view::npos) comma = all.size();
        const std::string_view piece = all.substr(start, comma - start);
        start = comma + 1;
        auto id = StringParseUtility::TryParseInt(piece);
        if (!id) {
            report.Error(where,
                         fmt::format("piece {} (\"{}\") is not a card id; the game refuses to start", position, piece));
            continue;
        }
        if (!m.Card->GetRow(*id, false)) {
            report.Error(where, fmt::format("card {} (piece {}) is not in CardMaster", *id, position));
            continue;
        }
        ids.push_back(*id);
    }
    return ids;
}

std::set<int> CheckContext::BossEnemyIds() const {
    // Leads of boss fights against appearances in normal waves: one misplaced enemy must not make every wave it
    // is in look wrong.
    std::map<int, int> leads;
    std::map<int, int> inNormalWaves;
    auto addFirst = [&](const std::string& text) {
        // Only the first enemy of a boss fight is its lead; the others are ignored.
        auto list = StringParseUtility::ParseIdCountList(text, 0);
        if (!list.empty()) ++leads[list.front()];
    };
    for (const auto& row : m.BattleStage->Rows) {
        if (row.IsBoss) {
            addFirst(row.Enemies);
            continue;
        }
        const auto list = StringParseUtility::ParseIdCountList(row.Enemies, 0);
        // The set counts an enemy once per wave, however many of it appear.
        for (int id : std::set<int>(list.begin(), list.end())) ++inNormalWaves[id];
    }
    for (const auto& row : m.BossChallenge->Rows) addFirst(row.Enemies);
    std::set<int> ids;
    // A tie counts as a boss: 2 leads against 2 normal waves qualifies, 1 against 3 does not. An
    // enemy never seen in a normal wave reads as 0.
    for (const auto& [id, count] : leads)
        if (count >= inNormalWaves[id]) ids.insert(id);
    return ids;
}

}  // namespace ValidateData
