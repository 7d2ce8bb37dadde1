/*
 * Checks that texts looked up by key, by name or by count come from the right entry of the
 * language files, and that a failed lookup still yields something visible. The table classes are
 * compared with direct LocalizedText lookups. Both read from the shared Localization, whose assets
 * root and selected locale decide the result, so the root has to be set before the first lookup.
 * The last test replaces the shipped assets with a small folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Localization.h"
#include "game/app/BattleTextTable.h"
#include "game/app/MessageTextTable.h"
#include "game/services/LocalizedText.h"
#include "game/services/UiTextTable.h"
#include "support/EngineFixture.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

namespace {

using Testing::ShippedAssets;

class TextTablesTest : public Testing::EngineFixture {
protected:
    TextTablesTest() { Engine::Localization::Current().SetAssetsRoot(ShippedAssets()); }
};

// Lets one loop treat three tables whose key enums are different types. The entry names must stand
// in the same order as the enum's values.
struct KeyTable {
    const char* name;
    std::string_view table;
    std::vector<std::string_view> entries;
    std::vector<std::string> (*texts)();  // GetText of every key, in key order
};

// Relies on the enum running from 0 without gaps up to Count, which is a limit and not a key. For
// UiTextKey, Count is 36, so keys 0 to 35 are read.
template <class Key, class Table>
std::vector<std::string> AllTexts() {
    std::vector<std::string> texts;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) texts.push_back(Table::GetText(static_cast<Key>(k)));
    return texts;
}

TEST_F(TextTablesTest, EveryKeyOfEveryTableHasItsShippedEnglishText) {
    const KeyTable tables[] = {
        {"BattleTextTable",
         BattleTextTable::TableName,
         {BattleTextTable::EntryKeys.begin(), BattleTextTable::EntryKeys.end()},
         AllTexts<BattleTextKey, BattleTextTable>},
        {"UiTextTable",
         UiTextTable::TableName,
         {UiTextTable::EntryKeys.begin(), UiTextTable::EntryKeys.end()},
         AllTexts<UiTextKey, UiTextTable>},
        {"MessageTextTable",
         MessageTextTable::TableName,
         {MessageTextTable::EntryKeys.begin(), MessageTextTable::EntryKeys.end()},
         AllTexts<MessageTextKey, MessageTextTable>},
    };
    for (const KeyTable& t : tables) {
        const std::vector<std::string> texts = t.texts();
        // Asserted because the loop below uses the index of one list in the other. A key added
        // without its entry name stops here.
        ASSERT_EQ(texts.size(), t.entries.size()) << t.name;
        for (size_t k = 0; k < texts.size(); ++k) {
            std::string direct;
            // The return value matters: for a missing entry both lookups could give the same
            // placeholder, and the comparison of texts alone would pass.
            EXPECT_TRUE(LocalizedText::TryGet(t.table, t.entries[k], direct)) << t.name << " " << t.entries[k];
            // Catches a key that has shifted against the entry names and so shows a neighbour's
            // text.
            EXPECT_EQ(texts[k], direct) << t.name << " " << t.entries[k];
            EXPECT_FALSE(texts[k].empty()) << t.name << " " << t.entries[k];
        }
    }
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::Revive), "Revive");
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::AddCoin), "Get Coins") << "the last key is the last entry";
    EXPECT_EQ(BattleTextTable::GetText(BattleTextKey::HitCount), "Hits up to {0} enemies");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(TextTablesTest, AMissingEntryGivesAVisiblePlaceholderWithItsName) {
    // Filled beforehand to prove that a failed lookup overwrites the caller's string and leaves no
    // old text in it.
    std::string text = "left over";
    EXPECT_FALSE(MessageTextTable::TryGetTextById("Comeback99_Title", text));
    EXPECT_EQ(text, "##Comeback99_Title##");
    EXPECT_EQ(MessageTextTable::GetTextById("Comeback99_Title"), text);
    EXPECT_EQ(BattleTextTable::GetTextByName("NoSuchCard_Name"), "##NoSuchCard_Name##");
    EXPECT_EQ(LocalizedText::Get("NoSuchTable", "OK"), "##OK##") << "a missing table too";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "a missing entry is not an error";

    // A key that names no entry is a caller's mistake: logged, and still a visible text.
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::Count), "##36##");
    // Keys below the range are caught as well as those past its end. There is no entry name to
    // show, so the placeholder carries the number.
    EXPECT_EQ(MessageTextTable::GetText(static_cast<MessageTextKey>(-1)), "##-1##");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);

    EXPECT_TRUE(MessageTextTable::TryGetTextById("Comeback01_Title", text));
    EXPECT_EQ(text, "Your knight is waiting");
    // A card's name is found through BattleTextTable although its entry lives in CardTable.
    EXPECT_EQ(BattleTextTable::GetTextByName("Sword_Name"), LocalizedText::Get("CardTable", "Sword_Name"));
    EXPECT_EQ(BattleTextTable::GetTextByName("Sword_Name"), "Sword");
}

// A text filled with a count reads right for one and for many: the one-form entry for 1, the entry itself for
// every other count; a text without a one-form serves every count.
TEST_F(TextTablesTest, CountedTextsTakeTheirOneFormForOne) {
    struct Case {
        std::string_view entry;
        long long count;
        std::string expected;
    };
    // The count just selects the form; the expected texts still hold {0}, which the caller has to
    // fill. A count of 0 takes the many-form, and Unit_Damage reads the same for 1 as it has no
    // form of its own for it.
    const Case cases[] = {
        {"Rank_CoinDrop", 1, "Drops {0} coin on every use"},
        {"Rank_CoinDrop", 3, "Drops {0} coins on every use"},
        {"Rank_CoinDrop", 0, "Drops {0} coins on every use"},
        {"Rank_AttackCountPlus", 1, "+{0} attack on every use"},
        {"Rank_AttackCountPlus", 2, "+{0} attacks on every use"},
        {"Rank_HitPlus", 1, "Hits {0} more enemy"},
        {"Unit_AttackCount", 1, "{0} attack"},
        {"Effect_EnemyLongRangeAttackErase", 1, "Destroys up to {0} enemy shot"},
        {"Unit_Damage", 1, "{0} damage"},
        {"NoSuchEntry", 1, "##NoSuchEntry##"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleTextTable::GetCountedTextByName(c.entry, c.count), c.expected) << c.entry << " " << c.count;
    EXPECT_EQ(BattleTextTable::GetCountedText(BattleTextKey::HitCount, 1), "Hits up to {0} enemy");
    EXPECT_EQ(BattleTextTable::GetCountedText(BattleTextKey::HitCount, 4), "Hits up to {0} enemies");
    EXPECT_EQ(LocalizedText::Plural(1, "token", "tokens"), "token");
    // The one-form is for exactly 1; -1 counts as many.
    EXPECT_EQ(LocalizedText::Plural(-1, "token", "tokens"), "tokens");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(TextTablesTest, TextsFollowTheSelectedLocaleAtEachCall) {
    Testing::TempFolder assets;
    // Creates the locale's folder first, since ofstream does not create folders. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    auto write = [&](const std::string& relative, std::string_view text) {
        const auto path = assets.Path() / "text" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    };
    write("en/Locale.json", R"({"DisplayName": "English"})");
    write("en/GameTable.json", R"({"Entries": {"OK": "OK", "Close": "Close"}})");
    write("fr/Locale.json", R"({"DisplayName": "Fran\u00e7ais"})");
    // Close is left out here, and Yes from both locales, to reach the two fallback steps: first
    // the English text, then the placeholder.
    write("fr/GameTable.json", R"({"Entries": {"OK": "D'accord"}})");
    Engine::Localization& localization = Engine::Localization::Current();
    // The root is switched once the files are in place. English is served before any locale has
    // been selected.
    localization.SetAssetsRoot(assets.Path());

    EXPECT_EQ(UiTextTable::GetText(UiTextKey::OK), "OK");
    ASSERT_TRUE(localization.SelectLocale("fr"));
    EXPECT_EQ(LocalizedText::GetSelectedLocale().Code, "fr");
    EXPECT_EQ(LocalizedText::GetSelectedLocaleName(), "Fran\u00e7ais");
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::OK), "D'accord");
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::Close), "Close") << "missing in fr: the fallback locale's text";
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::Yes), "##Yes##") << "missing in both";
    // Switching back shows that no French text sticks to the key: the same call gives OK again.
    ASSERT_TRUE(localization.SelectLocale("en"));
    EXPECT_EQ(UiTextTable::GetText(UiTextKey::OK), "OK");
}

}  // namespace
