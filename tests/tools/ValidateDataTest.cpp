/*
 * Checks the data validator against the shipped assets, which must pass without errors or
 * warnings, and against a small fixture tree. The fixture tests work in memory: ReadTree loads the
 * base folder into a map, ApplyEdit changes entries of the map, and MapReader serves it to
 * Validate, so the files on disk are never touched. Each row of broken.json becomes one
 * BrokenFixture test with its own copy of the base, and its messages are compared as formatted
 * text. A change to the validator's wording therefore has to be made in the fixture table too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "support/ShippedAssets.h"
#include "tools/validate-data/DataValidator.h"

namespace {

using namespace ValidateData;
using Files = std::map<std::string, std::string>;

// Found from the path of this source, so the tests need the source tree at the place it was
// compiled from.
std::filesystem::path FixtureDir() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

using Testing::ShippedAssets;

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode hands the validator the bytes as they are, without line end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys are paths relative to the root with forward slashes on every platform, the form in which
// ApplyEdit builds its own paths.
Files ReadTree(const std::filesystem::path& root) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).generic_string()] = ReadText(entry.path());
    return files;
}

// The reader keeps a reference to the map, so the map must outlive it; don't pass a temporary. An
// unknown path gives nullopt, which keeps an absent file apart from an empty one.
FileReader MapReader(const Files& files) {
    return [&files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

// Keeps the report's order, which the tests on errors and warnings ignore.
std::vector<std::string> Messages(const ValidationReport& report, Severity severity) {
    std::vector<std::string> messages;
    for (const Issue& issue : report.Issues())
        if (issue.severity == severity) messages.push_back(ValidationReport::Format(issue));
    return messages;
}

Engine::Json ParseOrThrow(const std::string& text, const std::string& what) {
    Engine::Json json;
    if (Engine::JsonStatus status = Engine::ParseJson(text, json); !status)
        throw std::runtime_error(what + ": " + status.Message());
    return json;
}

// One edit of the fixture table (see fixtures/README.md) applied to the base files.
void ApplyEdit(Files& files, const Engine::Json& edit) {
    // The keys pick the kind of edit: "file" first, then "strings", else a master table.
    if (edit.contains("file")) {
        const std::string path = edit["file"];
        // "delete" wins over "text", and "text" over "json". Text is stored untouched, so a case
        // can hold a file that isn't valid JSON.
        if (edit.value("delete", false))
            files.erase(path);
        else if (edit.contains("text"))
            files[path] = edit["text"];
        else
            files[path] = Engine::DumpJson(edit["json"], 1);
        return;
    }
    if (edit.contains("strings")) {
        const std::string path = "text/en/" + edit["strings"].get<std::string>() + ".json";
        // A table that isn't in the files makes at() throw, so a mistyped name fails the case
        // instead of passing unnoticed.
        Engine::Json table = ParseOrThrow(files.at(path), path);
        // Removal comes first, so a key named in both "remove" and "set" ends up with the new
        // value.
        if (edit.contains("remove")) table["Entries"].erase(edit["remove"].get<std::string>());
        if (edit.contains("set"))
            for (const auto& [key, value] : edit["set"].items()) table["Entries"][key] = value;
        files[path] = Engine::DumpJson(table, 1);
        return;
    }
    const std::string path = "master/" + edit.at("table").get<std::string>() + ".json";
    Engine::Json table = ParseOrThrow(files.at(path), path);
    Engine::Json& rows = table["Rows"];
    // Returns a reference into the table, so changes go straight into it. The first row with the
    // ID wins, and a missing one throws.
    auto findRow = [&](int id) -> Engine::Json& {
        for (auto& row : rows)
            if (row["ID"] == id) return row;
        throw std::runtime_error(path + ": no row " + std::to_string(id));
    };
    // "unset" runs after "set", so a key named in both ends up missing from the row.
    auto set = [&](Engine::Json& row) {
        if (edit.contains("set"))
            for (const auto& [key, value] : edit["set"].items()) row[key] = value;
        if (edit.contains("unset"))
            for (const auto& key : edit["unset"]) row.erase(key.get<std::string>());
    };
    if (edit.contains("id")) {
        set(findRow(edit["id"]));
    } else if (edit.contains("copy")) {
        // Taken by value: the source row must stay as it was, and the append below may move the
        // rows in memory. The copy keeps its ID unless "set" changes it, which is a way to make a
        // duplicate.
        Engine::Json row = findRow(edit["copy"]);
        set(row);
        rows.push_back(row);
    } else if (edit.contains("add")) {
        rows.push_back(edit["add"]);
    } else if (edit.contains("remove")) {
        const int id = edit["remove"];
        // Drops every row with the ID. Unlike findRow, an ID that isn't there is no error and
        // leaves the rows as they were.
        Engine::Json kept = Engine::Json::array();
        for (const auto& row : rows)
            if (row["ID"] != id) kept.push_back(row);
        rows = kept;
    } else if (edit.contains("rows")) {
        rows = edit["rows"];
    } else {
        // A mistyped key must not turn into an edit that does nothing.
        throw std::runtime_error("unknown edit " + Engine::DumpJson(edit));
    }
    // Written back as text, so the next edit of the same table parses the result of this one.
    files[path] = Engine::DumpJson(table, 1);
}

struct BrokenCase {
    std::string name;
    Engine::Json edits;
    std::vector<std::string> errors;
    // Absent means the warnings aren't checked; an empty list means there must be none.
    std::optional<std::vector<std::string>> warnings;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// contents.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<BrokenCase> LoadCases() {
    std::vector<BrokenCase> cases;
    try {
        for (const auto& c : ParseOrThrow(ReadText(FixtureDir() / "broken.json"), "broken.json")) {
            BrokenCase bc{c.at("name"), c.at("edits"), c.at("errors").get<std::vector<std::string>>(), std::nullopt};
            if (c.contains("warnings")) bc.warnings = c["warnings"].get<std::vector<std::string>>();
            cases.push_back(std::move(bc));
        }
    } catch (const std::exception&) {
        // The table is read outside any test body, where an exception couldn't be reported as a
        // test failure. Cases read before the error go too, so half a table is never run.
        cases.clear();  // reported by BrokenFixtureTableReads
    }
    return cases;
}

TEST(ValidateData, ShippedDataPasses) {
    const ValidationReport report = Validate(FolderReader(ShippedAssets()));
    EXPECT_EQ(report.Count(Severity::Error), 0) << report.ToText();
    EXPECT_EQ(report.Count(Severity::Warning), 0) << report.ToText();
}

// The shipped data is the game's only content: it has to bring every mechanic the code offers into play.
TEST(ValidateData, ShippedDataExercisesEveryMechanic) {
    ValidationReport loadReport;
    const MasterSet m = MasterSet::Load(FolderReader(ShippedAssets()), loadReport);
    // Has to stop the test here, as the tables are dereferenced below.
    ASSERT_TRUE(m.Complete()) << loadReport.ToText();

    // Sets, so it doesn't matter how often a kind occurs or in which row.
    std::set<int> categories, actions, paths, bases, effects, rankKinds, moves, attackPaths;
    bool rare = false;
    for (const auto& c : m.Card->Rows) {
        categories.insert(static_cast<int>(c.Category));
        actions.insert(static_cast<int>(c.AttackType));
        paths.insert(static_cast<int>(c.MoveType));
        bases.insert(static_cast<int>(c.PowerCalcType));
        rare = rare || c.IsRare;
    }
    for (const auto& e : m.CardEffect->Rows) effects.insert(static_cast<int>(e.EffectType));
    for (const auto& r : m.CardRankEffect->Rows) rankKinds.insert(static_cast<int>(r.RankEffectType));
    bool caller = false, longRange = false;
    for (const auto& e : m.Enemy->Rows) {
        moves.insert(static_cast<int>(e.MovementType));
        caller = caller || !e.SpawnEnemies.empty();
        // An ID without a chance to use it, or a chance without an ID, would never bring the
        // attack into play.
        longRange = longRange || (e.LongRangeAttackId > 0 && e.LongRangeAttackPercent > 0);
    }
    for (const auto& a : m.EnemyAttack->Rows) attackPaths.insert(static_cast<int>(a.MovementType));

    // Compared for equality, so a missing kind fails and so does a new one: data that uses a
    // further kind needs its number added here.
    EXPECT_EQ(categories, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(actions, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(paths, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(bases, (std::set<int>{0, 1}));
    EXPECT_EQ(effects, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rankKinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(moves, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(attackPaths, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(rare);
    EXPECT_TRUE(caller);
    EXPECT_TRUE(longRange);

    // Every area ends in a boss wave: the last wave of its last stage.
    std::map<int, const BattleStageMasterRow*> lastOfArea;
    for (const auto& s : m.BattleStage->Rows) {
        // A reference to the map's pointer, which starts as null for a new area, so assigning to
        // it updates the map.
        const auto*& last = lastOfArea[s.AreaId];
        // Pairs compare by stage first and then by wave: stage 2 wave 1 comes after stage 1 wave
        // 10. The order of the rows in the table plays no part.
        if (!last || std::pair(s.StageId, s.WaveNo) > std::pair(last->StageId, last->WaveNo)) last = &s;
    }
    EXPECT_GE(lastOfArea.size(), 2u);
    for (const auto& [area, wave] : lastOfArea) EXPECT_TRUE(wave->IsBoss) << "area " << area;
}

TEST(ValidateData, BaseFixtureIsClean) {
    const Files files = ReadTree(FixtureDir() / "base");
    const ValidationReport report = Validate(MapReader(files));
    EXPECT_EQ(report.Count(Severity::Error), 0) << report.ToText();
    EXPECT_EQ(report.Count(Severity::Warning), 0) << report.ToText();
    // Without a catalogue the asset keys are listed, not failed.
    EXPECT_THAT(Messages(report, Severity::Note),
                testing::ElementsAre(testing::StartsWith("catalog.json: absent, so the 24 asset keys")));
}

TEST(ValidateData, BrokenFixtureTableReads) {
    // Reads the table again on its own, because an unreadable one leaves no broken cases that
    // could show the cause.
    EXPECT_FALSE(LoadCases().empty()) << "fixtures/broken.json does not read";
}

class BrokenFixture : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFixture, ReportsExactlyItsFault) {
    const BrokenCase& c = GetParam();
    Files files = ReadTree(FixtureDir() / "base");
    // Edits apply in the order of the table, each on the result of the one before.
    for (const auto& edit : c.edits) ApplyEdit(files, edit);
    const ValidationReport report = Validate(MapReader(files));
    // The order is free but the set is exact, so one fault that sets off a second message fails
    // the case as well.
    EXPECT_THAT(Messages(report, Severity::Error), testing::UnorderedElementsAreArray(c.errors)) << report.ToText();
    if (c.warnings) {
        EXPECT_THAT(Messages(report, Severity::Warning), testing::UnorderedElementsAreArray(*c.warnings))
            << report.ToText();
    }
}

// The case name becomes part of the test name, so names in broken.json must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BrokenFixture, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace
