// One-row settings tables, the three growth ladders, rewards, card categories and ranks, comeback notifications.

#include <string>

#include "engine/crypto/Hash.h"
#include "engine/json/Json.h"
#include "game/master/MasterLimits.h"
#include "tools/validate-data/AssetKeys.h"
#include "tools/validate-data/CheckContext.h"

namespace ValidateData {
namespace {

// Zero rows is an error and extra rows only a warning, because the first row still serves when
// others follow it.
template <class Table>
void CheckSingleton(const Table& table, ValidationReport& report) {
    const std::string name(Table::TableName);
    if (table.Rows.empty())
        report.Error({name}, "no rows; the game reads its first row");
    else if (table.Rows.size() > 1)
        report.Warning({name}, "more than one row; the game reads only the first");
}

// A growth ladder: row i (from 0) is level i + 1 by ID and by Level, and every level past the first costs money.
template <class Table>
void CheckLadderShape(const Table& table, ValidationReport& report) {
    const std::string name(Table::TableName);
    CheckUniqueIds(table, report);
    if (table.Rows.empty()) {
        report.Error({name}, "no levels; the growth model needs level 1");
        return;
    }
    for (size_t i = 0; i < table.Rows.size(); ++i) {
        const auto& row = table.Rows[i];
        // The expected level comes from the row's place: the third row (i = 2) must carry ID 3 and
        // Level 3. Swapped, repeated or skipped levels therefore all fail here.
        const int level = static_cast<int>(i) + 1;
        if (row.ID != level || row.Level != level)
            report.Error({name, row.ID, row.ID != level ? "ID" : "Level"},
                         fmt::format("row {} must be level {} in both ID and Level: levels are looked up by both",
                                     level, level));
        // Level 1 is exempt, as its price may be 0. `level` is again the row's place, so a
        // misnumbered row is still judged.
        if (level >= 2 && row.Price <= 0)
            report.Warning({name, row.ID, "Price"}, fmt::format("level {} costs nothing", level));
    }
}

}  // namespace

// Dereferences the table pointers unchecked, so it needs a complete MasterSet. Empty tables are
// reported here, which is why CheckOtherSettings passes over them without a finding.
void CheckSingletonTables(CheckContext& ctx) {
    CheckSingleton(*ctx.m.BattleSettings, ctx.report);
    CheckSingleton(*ctx.m.BossChallengeSettings, ctx.report);
    CheckSingleton(*ctx.m.CardBookSettings, ctx.report);
    CheckSingleton(*ctx.m.CardPickupSettings, ctx.report);
    CheckSingleton(*ctx.m.Player, ctx.report);
}

// Each ladder gets the shared shape check first, then its own column checks, which compare
// neighbours in file order. That order matches the levels only when the shape check finds nothing
// wrong with the numbering.
void CheckLadders(CheckContext& ctx) {
    const auto& deck = *ctx.m.BattleDeck;
    CheckLadderShape(deck, ctx.report);
    const BattleDeckMasterRow* previous = nullptr;
    for (const auto& row : deck.Rows) {
        auto at = [&](const char* column) { return Where{"BattleDeckMaster", row.ID, column}; };
        const std::pair<const char*, float> timings[] = {{"NextCardInterval", row.NextCardInterval},
                                                         {"ToLaneTime", row.ToLaneTime},
                                                         {"LaneMoveTime", row.LaneMoveTime},
                                                         {"ToGraveyardTime", row.ToGraveyardTime},
                                                         {"ToDeckNextCardInterval", row.ToDeckNextCardInterval},
                                                         {"ToDeckTime", row.ToDeckTime}};
        // Zero fails as well as a negative time, and each bad column of a row gets its own
        // finding.
        for (const auto& [column, seconds] : timings)
            if (seconds <= 0)
                ctx.report.Error(at(column), fmt::format("{} s; card lane times must be above 0", seconds));
        // A longer interval means slower cards: 0.5 s after 0.4 s warns, an equal value passes.
        // `previous` is null on the first row, which has nothing to compare with.
        if (previous && row.NextCardInterval > previous->NextCardInterval)
            ctx.report.Warning(at("NextCardInterval"), "slower than the level before");
        previous = &row;
    }

    const auto& hp = *ctx.m.PlayerHp;
    CheckLadderShape(hp, ctx.report);
    // Starts at 1 so that hp.Rows[i - 1] exists; with zero or one row the loop does not run.
    for (size_t i = 1; i < hp.Rows.size(); ++i)
        if (hp.Rows[i].Hp < hp.Rows[i - 1].Hp)
            ctx.report.Warning({"PlayerHpMaster", hp.Rows[i].ID, "Hp"}, "less HP than the level before");

    const auto& carry = *ctx.m.PlayerCarryOver;
    CheckLadderShape(carry, ctx.report);
    for (size_t i = 0; i < carry.Rows.size(); ++i) {
        const auto& row = carry.Rows[i];
        if (row.Count < 1) ctx.report.Warning({"PlayerCarryOverMaster", row.ID, "Count"}, "keeps no card");
        ctx.CheckAtMost({"PlayerCarryOverMaster", row.ID, "Count"}, row.Count, MasterLimits::MaxCarryOverCount);
        if (i > 0 && row.Count < carry.Rows[i - 1].Count)
            ctx.report.Warning({"PlayerCarryOverMaster", row.ID, "Count"}, "keeps fewer cards than the level before");
    }
}

void CheckOtherSettings(CheckContext& ctx) {
    const auto& m = ctx.m;
    // The row pointer is null for an empty table, which skips the block; front() on an empty
    // container would be undefined. The other settings tables below use the same pattern.
    if (const auto* s = m.BattleSettings->Rows.empty() ? nullptr : &m.BattleSettings->Rows.front()) {
        if (s->InitialCardCount < 1)
            ctx.report.Error({"BattleSettingsMaster", s->ID, "InitialCardCount"}, "below 1: a new run has no cards");
        ctx.CheckAtMost({"BattleSettingsMaster", s->ID, "InitialCardCount"}, s->InitialCardCount,
                        MasterLimits::MaxInitialCardCount);
        // Either value at 0 or below triggers this one warning, filed under BattleSpeedUpRate even
        // when BattleSpeedUpSecond is the cause.
        if (s->BattleSpeedUpRate <= 0 || s->BattleSpeedUpSecond <= 0)
            ctx.report.Warning({"BattleSettingsMaster", s->ID, "BattleSpeedUpRate"}, "the speed-up is empty");
    }
    if (const auto* p = m.Player->Rows.empty() ? nullptr : &m.Player->Rows.front())
        if (p->Hp <= 0) ctx.report.Error({"PlayerMaster", p->ID, "Hp"}, "below 1: the knight starts dead");
    if (const auto* k = m.BossChallengeSettings->Rows.empty() ? nullptr : &m.BossChallengeSettings->Rows.front()) {
        if (k->KeyMaxCount < 1) ctx.report.Error({"BossChallengeSettingsMaster", k->ID, "KeyMaxCount"}, "below 1");
        ctx.CheckAtMost({"BossChallengeSettingsMaster", k->ID, "KeyMaxCount"}, k->KeyMaxCount,
                        MasterLimits::MaxBossChallengeKeys);
        if (k->KeyIntervalMinutes < 1)
            ctx.report.Error({"BossChallengeSettingsMaster", k->ID, "KeyIntervalMinutes"},
                             "below 1: keys cannot regenerate");
    }
    if (const auto* b = m.CardBookSettings->Rows.empty() ? nullptr : &m.CardBookSettings->Rows.front())
        if (b->EnhancePrice < 1)
            ctx.report.Error({"CardBookSettingsMaster", b->ID, "EnhancePrice"}, "below 1: enhancing would be free");

    const auto& rewards = *m.BattleRewardMoney;
    CheckUniqueIds(rewards, ctx.report);
    for (size_t i = 0; i < rewards.Rows.size(); ++i) {
        const auto& row = rewards.Rows[i];
        if (i == 0 && row.TotalMoney > 0)
            ctx.report.Warning({"BattleRewardMoneyMaster", row.ID, "TotalMoney"},
                               "above 0: the coin offer pays nothing at first");
        // Rows are compared in file order, not by ID. Totals of 0, 100, 100 fail at the third row,
        // since an equal total is not a rise.
        if (i > 0 && row.TotalMoney <= rewards.Rows[i - 1].TotalMoney)
            ctx.report.Error({"BattleRewardMoneyMaster", row.ID, "TotalMoney"},
                             "not above the row before: the offer takes the last row reached, so rows must rise");
        if (row.RewardMoney < 0) ctx.report.Error({"BattleRewardMoneyMaster", row.ID, "RewardMoney"}, "below 0");
    }

    // The card book has one tab per category, numbered by the category values.
    const auto& categories = *m.CardCategory;
    CheckUniqueIds(categories, ctx.report);
    if (categories.Rows.size() != static_cast<size_t>(CardDefs::CategoryCount))
        ctx.report.Error({"CardCategoryMaster"}, fmt::format("{} rows; the card book has one tab for each of the {} "
                                                             "card categories",
                                                             categories.Rows.size(), CardDefs::CategoryCount));
    // UseAsset collects keys for CheckAssets, so this group has to run before it, as Validate
    // arranges.
    for (const auto& c : categories.Rows) ctx.UseAsset(c.AssetLabel, {"CardCategoryMaster", c.ID, "AssetLabel"});
    // Icon keys are built from the category numbers 1 to CategoryCount, not from the rows, so they
    // are collected even when the table lacks a category.
    for (int i = 1; i <= CardDefs::CategoryCount; ++i) ctx.UseAsset(CategoryIconKey(i), {"CardCategoryMaster"});

    const auto& ranks = *m.CardRank;
    CheckUniqueIds(ranks, ctx.report);
    // The two loops look from opposite sides: this one finds ranks without a row, the next finds
    // rows outside 1 to MaxRank. A spare row is a warning, a missing one an error.
    for (int rank = 1; rank <= CardDefs::MaxRank; ++rank)
        if (!ranks.GetRow(rank, false))
            ctx.report.Error({"CardRankMaster"},
                             fmt::format("no row for rank {}; ranks run 1 to {}", rank, CardDefs::MaxRank));
    for (const auto& r : ranks.Rows) {
        if (r.ID < 1 || r.ID > CardDefs::MaxRank)
            ctx.report.Warning({"CardRankMaster", r.ID, "ID"}, fmt::format("no card reaches rank {}", r.ID));
        if (r.Exp < 1) ctx.report.Error({"CardRankMaster", r.ID, "Exp"}, "below 1");
    }

    const auto& comebacks = *m.PushComeback;
    const auto& comebackTexts = *m.PushComebackText;
    CheckUniqueIds(comebacks, ctx.report);
    CheckUniqueIds(comebackTexts, ctx.report);
    for (const auto& c : comebacks.Rows)
        if (c.ElapsedDays < 1) ctx.report.Error({"PushComebackMaster", c.ID, "ElapsedDays"}, "below 1");
    // Texts are required only when some comeback row exists; texts without a comeback row pass.
    if (!comebacks.Rows.empty() && comebackTexts.Rows.empty())
        ctx.report.Error({"PushComebackTextMaster"}, "no texts for the comeback notifications");
    // The text entries are only collected here, unless a key is empty; CheckTexts looks them up
    // later.
    for (const auto& t : comebackTexts.Rows) {
        ctx.UseText("PushNotification", t.TitleTextId, {"PushComebackTextMaster", t.ID, "TitleTextId"});
        ctx.UseText("PushNotification", t.MessageTextId, {"PushComebackTextMaster", t.ID, "MessageTextId"});
    }
}

// Takes the reader instead of a CheckContext because it runs before the tables load, so its
// findings appear even when a table is missing. Each failing step returns at once, giving at most
// one finding.
void CheckPrefsSettings(const FileReader& read, ValidationReport& report) {
    constexpr const char* kPrefs = "settings/Prefs.json";
    // Every player's saved progress is sealed under this passphrase (its SHA-256 here): another one would leave
    // every save unreadable.
    constexpr std::string_view kReleasedPassphraseSha256 =
        "e3a100d91a63b177a39d9008b93d018f16c03b6d2113736b8b906cfb3f1ca702";
    const std::optional<std::string> text = read(kPrefs);
    if (!text) {
        report.Error({kPrefs}, "missing; the game cannot open the player's saved progress without it");
        return;
    }
    Engine::Json json;
    if (Engine::JsonStatus status = Engine::ParseJson(*text, json); !status) {
        report.Error({kPrefs}, fmt::format("does not read: {}", status.Message()));
        return;
    }
    // For JSON that is not an object, `passphrase` is only an end iterator. The condition below
    // tests is_object() first, and the || chain stops there, so the iterator is dereferenced only
    // once it is known to point at a member.
    const auto passphrase = json.is_object() ? json.find("passphrase") : json.end();
    if (!json.is_object() || passphrase == json.end() || !passphrase->is_string() ||
        passphrase->get_ref<const std::string&>().empty()) {
        report.Error({kPrefs}, "needs a \"passphrase\" that is not empty");
        return;
    }
    const std::string& value = passphrase->get_ref<const std::string&>();
    const Engine::Sha256Digest digest = Engine::Hash::Sha256(Engine::AsBytes(value));
    std::string hex;
    // Two lowercase digits per byte, zero padded: 10 becomes "0a". Without the padding the result
    // could be shorter than the 64 characters it is compared with, and the comparison would fail.
    for (uint8_t byte : digest) hex += fmt::format("{:02x}", byte);
    if (hex != kReleasedPassphraseSha256)
        report.Error({kPrefs, std::nullopt, "passphrase"},
                     "not the one saved progress is sealed with: every player's save would be unreadable");
}

}  // namespace ValidateData
