/*
 * Checks table lookup, locale selection and number formatting in Localization against small JSON
 * files in a temporary folder. A locale is a folder under "text" with its own Locale.json, and its
 * tables lie beside that file. Lookups try the selected locale first and then the fallback, and a
 * miss gives an empty optional. The captured log shows which problems are reported and how often.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/text/Localization.h"
#include "support/EngineFixture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// An assets folder of its own with "en" (the shipped locale) and "fr", removed afterwards.
class LocalizationTest : public Testing::EngineFixture {
protected:
    LocalizationTest() {
        // The process id separates test processes running side by side, and the counter separates
        // fixtures within one process. Leftovers under the same name are removed before writing.
        static std::atomic<int> counter{0};
        root =
            fs::temp_directory_path() / ("vessin-text-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        Write("en/Locale.json", R"({"DisplayName": "English"})");
        Write("en/GameTable.json", R"({"Entries": {"OK": "OK", "Coin": "Coin", "Close": "Close"}})");
        Write("fr/Locale.json",
              R"({"DisplayName": "Fran\u00e7ais", "Number": {"GroupSeparator": " ", "DecimalSeparator": ","}})");
        // "Coin" is left out so that a lookup has to fall back to English. The extra "Comment"
        // member must be ignored without a warning.
        Write("fr/GameTable.json", R"({"Entries": {"OK": "D'accord", "Close": "Fermer"}, "Comment": 1})");
        // A folder without a Locale.json, which must be neither listed nor selectable.
        fs::create_directories(root / "text" / "notalocale");
        loc = &Localization::Current();
        // Localization::Current() is shared, so each fixture points it at its own folder.
        loc->SetAssetsRoot(root);
    }
    ~LocalizationTest() override { fs::remove_all(root); }

    void Write(const std::string& relative, std::string_view text) {
        fs::path path = root / "text" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root;
    Localization* loc = nullptr;
};

TEST_F(LocalizationTest, LooksUpHitsMissesAndFollowsTheSelectedLocale) {
    EXPECT_EQ(loc->SelectedLocale().Code, "en");
    EXPECT_EQ(loc->SelectedLocale().DisplayName, "English");
    EXPECT_EQ(loc->Find("GameTable", "OK"), "OK");
    EXPECT_EQ(loc->Find("GameTable", "Nope"), std::nullopt);

    ASSERT_TRUE(loc->SelectLocale("fr"));
    EXPECT_EQ(loc->SelectedLocale().DisplayName, "Fran\u00e7ais");
    EXPECT_EQ(loc->Find("GameTable", "OK"), "D'accord");
    EXPECT_EQ(loc->Find("GameTable", "Coin"), "Coin") << "missing in fr: the fallback locale answers";
    // An empty code switches the fallback off, so the lookup that just succeeded now misses.
    loc->SetFallbackLocale("");
    EXPECT_EQ(loc->Find("GameTable", "Coin"), std::nullopt);

    ASSERT_TRUE(loc->SelectLocale("en"));
    EXPECT_EQ(loc->Find("GameTable", "Close"), "Close");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(LocalizationTest, ListsLocalesAndRefusesUnknownOnes) {
    EXPECT_EQ(loc->AvailableLocales(), (std::vector<std::string>{"en", "fr"}));
    // "../text/en" leads back to the real English folder, so it has to be refused for its form,
    // not because nothing is there. Each of the four codes logs one error and leaves "en"
    // selected.
    for (const char* code : {"de", "notalocale", "../text/en", ""}) {
        EXPECT_FALSE(loc->SelectLocale(code)) << code;
        EXPECT_EQ(loc->SelectedLocale().Code, "en");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(LocalizationTest, BadOrMissingTablesAreReportedOnceAndMiss) {
    Write("en/Broken.json", R"({"Entries": {"OK": "OK",}})");
    // One entry of the wrong type rejects the whole table: even the well-formed "OK" beside it
    // misses.
    Write("en/WrongType.json", R"({"Entries": {"OK": "OK", "Count": 3}})");
    // The second round must add nothing to the log: two errors for the two bad tables and one
    // warning for the absent one, not twice that.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(loc->Find("Broken", "OK"), std::nullopt);
        EXPECT_EQ(loc->Find("WrongType", "OK"), std::nullopt);
        EXPECT_EQ(loc->Find("Absent", "OK"), std::nullopt);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Entries.Count: expected a string"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no table 'Absent'"));

    // The path would reach an existing table, so the miss shows that the name itself is refused.
    EXPECT_EQ(loc->Find("../en/GameTable", "OK"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a table name"));
}

TEST_F(LocalizationTest, NumberFormatFollowsTheLocale) {
    EXPECT_EQ(loc->SelectedLocale().Number.FormatFixed(1234567.891, 2), "1,234,567.89");
    ASSERT_TRUE(loc->SelectLocale("fr"));
    // The same number as in English, with the separators from the French Locale.json: a space
    // between groups and a comma before the decimals.
    EXPECT_EQ(loc->SelectedLocale().Number.FormatFixed(1234567.891, 2), "1 234 567,89");
    EXPECT_EQ(loc->SelectedLocale().Number.FormatGeneral(2.5), "2,5");
    EXPECT_EQ(loc->SelectedLocale().Number.FormatInteger(-1000), "-1 000");
}

}  // namespace
