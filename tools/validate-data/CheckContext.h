#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "tools/validate-data/MasterSet.h"
#include "tools/validate-data/ValidationReport.h"

namespace ValidateData {

// An asset key named by a row; checked against the asset catalogue at the end.
struct AssetUse {
    std::string key;
    Where where;
};

// A text entry named by a row or by the game's code. `formatArgs` is the number of values the game formats it
// with, or -1 for a text shown as it is.
struct TextUse {
    std::string table;
    std::string key;
    Where where;
    int formatArgs = -1;
};

// What the check groups share: the tables, the report, and the asset keys and text entries they collect.
class CheckContext {
public:
    CheckContext(const MasterSet& masters, ValidationReport& report) : m(masters), report(report) {}

    const MasterSet& m;
    ValidationReport& report;
    std::vector<AssetUse> assets;
    std::vector<TextUse> texts;

    // An empty key is an error at once: the game would ask the asset system for "".
    void UseAsset(const std::string& key, Where where);
    // An empty key is an error at once.
    void UseText(const std::string& table, const std::string& key, Where where, int formatArgs = -1);

    // A count above the bound the game clamps it to (with an error).
    void CheckAtMost(const Where& where, int value, int max);

    // An enumeration column outside [min, max].
    bool CheckEnum(const Where& where, int value, int min, int max, const char* enumName);

    // An enemy text ("101:3,105:1") read strictly: the game's parser skips a bad piece without a word. Reports every
    // bad piece and every id that EnemyMaster lacks; gives the ids in spawn order (each repeated count times).
    std::vector<int> ParseEnemyText(const std::string& text, const Where& where);
    // A comma-separated card id list read as the game's pickup settings read it. Reports an empty list, empty or
    // non-numeric pieces and unknown ids; gives the ids that read.
    std::vector<int> ParseCardIdList(const std::string& text, const Where& where);

    // The enemies that fight as bosses: the first enemy of every boss wave and of every boss challenge.
    std::set<int> BossEnemyIds() const;

private:
    std::set<std::string> _emptyTextKeys;
};

// Rows whose ID repeats one before them: the game's lookups silently take the first.
template <class Table>
void CheckUniqueIds(const Table& table, ValidationReport& report) {
    std::set<int> seen;
    for (const auto& row : table.Rows)
        if (!seen.insert(row.ID).second)
            report.Error({std::string(Table::TableName), row.ID, "ID"},
                         "used by more than one row; the game only ever finds the first");
}

// The groups of checks, run in this order by Validate.
void CheckSingletonTables(CheckContext& ctx);
void CheckStages(CheckContext& ctx);
void CheckEnemies(CheckContext& ctx);
void CheckBossChallenges(CheckContext& ctx);
void CheckCards(CheckContext& ctx);
void CheckCardEffects(CheckContext& ctx);
void CheckRankEffects(CheckContext& ctx);
void CheckPickup(CheckContext& ctx);
void CheckLadders(CheckContext& ctx);
void CheckOtherSettings(CheckContext& ctx);
void CheckTexts(CheckContext& ctx, const FileReader& read);
void CheckAssets(CheckContext& ctx, const FileReader& read);
// The settings the game ships beside the data: the prefs passphrase.
void CheckPrefsSettings(const FileReader& read, ValidationReport& report);
// Runs the game's own catalogue builders over the tables; only meaningful once the other checks pass.
void CheckGameLoad(CheckContext& ctx);

}  // namespace ValidateData
