// The English text tables: every entry that the data or the game's code names, and the placeholders of the entries
// the game formats with values.

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/text/StringTable.h"
#include "tools/validate-data/CheckContext.h"

namespace ValidateData {
namespace {

constexpr const char* kLocaleFolder = "text/en/";

// Entries the game's code asks for by name (its key tables), with the number of values it formats them with.
struct CodeText {
    const char* table;
    const char* key;
    int formatArgs;
};
// -1 marks a text shown as it is, whose braces are not checked; HitCount is formatted with one
// value, so {0} is the only index it may use.
constexpr CodeText kCodeTexts[] = {
    {"CardTable", "HitCount", 1},
    {"GameTable", "Yes", -1},
    {"GameTable", "OK", -1},
    {"GameTable", "StartAutoBattle", -1},
    {"GameTable", "CardList", -1},
    {"GameTable", "CardPickup", -1},
    {"GameTable", "Get", -1},
    {"GameTable", "Close", -1},
    {"GameTable", "GameOver", -1},
    {"GameTable", "Merge", -1},
    {"GameTable", "CarryOver", -1},
    {"GameTable", "Restart", -1},
    {"GameTable", "Keep", -1},
    {"GameTable", "Sell", -1},
    {"GameTable", "PlayerStatus", -1},
    {"GameTable", "LvUp", -1},
    {"GameTable", "LevelUp", -1},
    {"GameTable", "MaxHp", -1},
    {"GameTable", "CardSpeed", -1},
    {"GameTable", "MaxHp_Explanation", -1},
    {"GameTable", "CardSpeed_Explanation", -1},
    {"GameTable", "CarryOver_Explanation", -1},
    {"GameTable", "AllCardLvUp", -1},
    {"GameTable", "Coin", -1},
    {"GameTable", "BattleSpeedUp", -1},
    {"GameTable", "BattleSpeedUpExplanation01", -1},
    {"GameTable", "BattleSpeedUpExplanation02", -1},
    {"GameTable", "NoThanks", -1},
    {"GameTable", "Claim", -1},
    {"GameTable", "Revive", -1},
    {"GameTable", "ReviveExplanation01", -1},
    {"GameTable", "ReviveExplanation02", -1},
    {"GameTable", "Defeat", -1},
    {"GameTable", "RandomEnhance", -1},
    {"GameTable", "Max", -1},
    {"GameTable", "Play", -1},
    {"GameTable", "AddCoin", -1},
    {"GameTable", "Config_Title", -1},
    {"GameTable", "Config_Bgm", -1},
    {"GameTable", "Config_Se", -1},
    {"PushNotification", "BossKeyMax_Title", -1},
    {"PushNotification", "BossKeyMax_Message", -1},
};

// Why a text cannot be formatted with `args` values ({0}, {1}:.. placeholders, {{ and }} for braces), or none.
std::optional<std::string> FormatProblem(std::string_view text, int args) {
    // Scans left to right and returns at the first problem, so a text with several gives one
    // finding at a time.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            // A doubled brace is a literal one; the extra ++i steps over its second half, which
            // would otherwise count as a stray brace.
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return "has a } without its {";
        }
        if (c != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) return "has a { without its }";
        // For "{0:N0}" the piece between the braces is "0:N0", and cutting at the colon leaves
        // "0". Without a colon, find gives npos and substr keeps the whole piece.
        std::string_view inside = text.substr(i + 1, close - i - 1);
        inside = inside.substr(0, inside.find(':'));
        // "{}", "{:N0}" and "{name}" all fail here, so stoi below gets digits only.
        if (inside.empty() || inside.find_first_not_of("0123456789") != std::string_view::npos)
            return fmt::format("has the placeholder {{{}}}; write {{0}} or {{1}}", text.substr(i + 1, close - i - 1));
        // Long digit runs are out of reach anyway; stoi would throw on them.
        const int index = inside.size() > 2 ? 100 : std::stoi(std::string(inside));
        // Indexes start at 0: with one value {0} passes and {1} fails, while a value that no
        // placeholder uses is not reported.
        if (index >= args)
            return fmt::format("uses {{{}}} but is given {} value{}", inside, args, args == 1 ? "" : "s");
        // Moves to the closing brace, which the loop's ++i then passes; otherwise it would be
        // taken for an unmatched one.
        i = close;
    }
    return std::nullopt;
}

}  // namespace

void CheckTexts(CheckContext& ctx, const FileReader& read) {
    for (const CodeText& t : kCodeTexts) ctx.UseText(t.table, t.key, {"game code"}, t.formatArgs);

    // An empty optional records a table that failed to load, so its file is read and reported once
    // however many entries name it.
    std::map<std::string, std::optional<Engine::StringTable>> tables;
    // The pointer stays valid while further tables load, since std::map does not move its elements
    // on insertion.
    auto table = [&](const std::string& name) -> const Engine::StringTable* {
        auto [it, added] = tables.try_emplace(name);
        if (added) {
            const std::string path = kLocaleFolder + name + ".json";
            if (std::optional<std::string> text = read(path); !text) {
                ctx.report.Error({name}, fmt::format("{} is missing", path));
            } else if (Engine::StringTable loaded; Engine::JsonStatus status = loaded.Read(*text)) {
                it->second = std::move(loaded);
            } else {
                ctx.report.Error({name}, fmt::format("{} does not read: {}", path, status.Message()));
            }
        }
        return it->second ? &*it->second : nullptr;
    };

    // A missing entry is reported once, where it is first named; a bad format once per number of values.
    std::map<std::pair<std::string, std::string>, int> missing;
    std::map<std::pair<std::string, std::string>, const TextUse*> firstMissing;
    std::set<std::tuple<std::string, std::string, int>> formatChecked;
    for (const TextUse& use : ctx.texts) {
        const Engine::StringTable* strings = table(use.table);
        // The lookup above has already reported the failed file; naming its entries as missing
        // would only repeat that.
        if (!strings) continue;
        const std::string* text = strings->Find(use.key);
        if (!text) {
            const auto key = std::make_pair(use.table, use.key);
            // Keeps a pointer into ctx.texts, so nothing in this loop may add a use: growth could
            // move the elements.
            if (missing[key]++ == 0) firstMissing[key] = &use;
            continue;
        }
        // insert returns false for a table, key and count seen before. The same entry used with
        // one value and with two is checked twice, as {1} fails only the first.
        if (use.formatArgs < 0 || !formatChecked.insert({use.table, use.key, use.formatArgs}).second) continue;
        if (auto problem = FormatProblem(*text, use.formatArgs))
            ctx.report.Error(use.where, fmt::format("{} entry \"{}\" {}", use.table, use.key, *problem));
    }
    // Missing entries come out sorted by table and then key, after the format findings, not in the
    // order they were named.
    for (const auto& [key, count] : missing) {
        const TextUse& use = *firstMissing[key];
        ctx.report.Error(
            use.where, count > 1 ? fmt::format("{} has no entry \"{}\" (named {} times)", key.first, key.second, count)
                                 : fmt::format("{} has no entry \"{}\"", key.first, key.second));
    }
}

}  // namespace ValidateData
