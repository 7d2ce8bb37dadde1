/*
 * Feeds damaged, unusual and newer save documents to the save service and checks what survives. A
 * text is put straight into the prefs store and loaded through the service, which mends what it
 * can, stores the mended document and keeps the damaged text under a key of its own. The tests
 * then look at the loaded records, the kept texts and the stored document, and reopen the store
 * where the file itself matters. The store must be open before a text is set or a document loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "framework/core/PrefsStore.h"
#include "game/app/SaveData.h"
#include "game/app/SaveDataService.h"
#include "game/master/CardData.h"
#include "support/GameFixture.h"

using BrelFramework::Fw::PrefsStore;

namespace {

class SaveDataDamageTest : public Testing::GameFixture {
protected:
    // The masters are loaded first, because the service member is built from them. The store is
    // opened in the body, before a test can call Load.
    SaveDataDamageTest() : masters(LoadMasters()) { PrefsStore::Init(); }

    // Stores `text` as the document and loads it.
    SaveDataService& Load(const std::string& text) {
        // Bypasses the service's own saving, so the store can hold text that the service itself
        // would not write.
        PrefsStore::SetString(SaveData::SaveDataKey, text);
        service.LoadSaveData();
        return service;
    }
    std::vector<std::string> KeptTexts() const {
        std::vector<std::string> texts;
        // The keys come oldest first, and the tests compare the texts in that order. An entry that
        // is not a text still takes its place in the list, so it shows up as a mismatch instead of
        // vanishing.
        for (const auto& key : SaveDataService::DamagedSaveDataKeys())
            texts.push_back(PrefsStore::GetString(key).value_or("(not a text)"));
        return texts;
    }

    // Must stay declared above service: members are initialised in declaration order, and service
    // takes the pointer from here.
    std::unique_ptr<MasterManager> masters;
    SaveDataService service{masters.get()};
};

struct DamageCase {
    const char* name;
    const char* text;
    // Runs on the service after the load and states which members must have survived and which
    // must have fallen back to their defaults.
    std::function<void(const SaveDataService&)> check;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedDocuments : public SaveDataDamageTest, public ::testing::WithParamInterface<DamageCase> {};

// Every damaged text is kept aside as it was, the mended document is what is stored now, and it reads cleanly.
TEST_P(DamagedDocuments, KeepWhatReadsAndTheTextAside) {
    const DamageCase& c = GetParam();
    Load(c.text);
    ASSERT_TRUE(service.IsLoaded());
    c.check(service);
    EXPECT_EQ(KeptTexts(), std::vector<std::string>{c.text});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "")) << "the damage is logged";

    log.Clear();
    std::vector<std::string> problems;
    // Parses the stored text directly, apart from the service, and collects the problems found. An
    // empty list shows that the mended document replaced the damaged one in the store, not just in
    // memory.
    SaveData::FromText(PrefsStore::GetString(SaveData::SaveDataKey).value(), *masters, &problems);
    EXPECT_TRUE(problems.empty());
    // Loads the mended document. If it still counted as damaged, a second text would be kept here
    // and again on later loads.
    service.LoadSaveData();
    EXPECT_EQ(KeptTexts().size(), 1u) << "a clean read keeps nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDocuments,
    ::testing::Values(
        DamageCase{"fraction_in_an_int",
                   R"({"_commonSaveData":{"_ownMoney":0.5,"_totalMoney":70},"_playerSaveData":{"_hpLevel":4}})",
                   [](const SaveDataService& s) {
                       EXPECT_EQ(s.GetCommonSaveData()->OwnMoney(), 0) << "constructed, then repaired";
                       // The neighbour of the bad member in the same record keeps its value, so
                       // the damage is confined to one member.
                       EXPECT_EQ(s.GetCommonSaveData()->TotalMoney(), 70);
                       EXPECT_EQ(s.GetPlayerSaveData()->HpLevel(), 4);
                   }},
        DamageCase{
            "int_out_of_range",
            R"({"_commonSaveData":{"_ownMoney":3000000000,"_ownCardToken":12},"_recordSaveData":{"_highestAreaId":2}})",
            [](const SaveDataService& s) {
                // 3000000000 is above the largest 32-bit int, 2147483647. The member falls back to
                // 0 instead of wrapping or being clamped, and its neighbour keeps 12.
                EXPECT_EQ(s.GetCommonSaveData()->OwnMoney(), 0);
                EXPECT_EQ(s.GetCommonSaveData()->OwnCardToken(), 12);
                EXPECT_EQ(s.GetRecordSaveData()->HighestAreaId(), 2);
            }},
        DamageCase{"text_in_a_bool",
                   R"({"_battleSaveData":{"_isMergeTutorialEnd":"yes","_currentStageId":2,"_ownCardIds":[1,2]}})",
                   [](const SaveDataService& s) {
                       // The text "yes" is not turned into true; the flag takes its default, while
                       // the number and the list beside it are read.
                       EXPECT_FALSE(s.GetBattleSaveData()->IsMergeTutorialEnd());
                       EXPECT_EQ(s.GetBattleSaveData()->CurrentStageId(), 2);
                       EXPECT_EQ(*s.GetBattleSaveData()->OwnCardIds(), (std::vector<int>{1, 2}));
                   }},
        DamageCase{"record_that_is_no_object", R"({"_battleSaveData":5,"_commonSaveData":{"_ownMoney":9}})",
                   [](const SaveDataService& s) {
                       // With no object to read members from, the whole record starts with its
                       // defaults, hence area 1. The other record is not affected.
                       EXPECT_EQ(s.GetBattleSaveData()->CurrentAreaId(), 1);
                       EXPECT_EQ(s.GetCommonSaveData()->OwnMoney(), 9);
                   }},
        DamageCase{
            "bad_list_element",
            R"({"_cardBookSaveData":{"_cardOwnFlag":{"_flags":[1],"_totalFlagNum":1},"_cardRanks":[2,"x"],"_cardExps":[5]}})",
            [](const SaveDataService& s) {
                const auto& book = *s.GetCardBookSaveData();
                EXPECT_TRUE(book.GetEntry(1)->IsOwned);
                // The list is dropped as a whole: its first element, 2, is valid and belongs to
                // entry 1, yet the rank is 0 and not 2.
                EXPECT_EQ(book.GetEntry(1)->Rank.Value(), 0) << "the list that did not read starts afresh";
                EXPECT_EQ(book.GetEntry(1)->Exp, 5);
            }},
        DamageCase{"negative_flag_word",
                   R"({"_cardBookSaveData":{"_cardOwnFlag":{"_flags":[-1],"_totalFlagNum":1},"_cardRanks":[3]}})",
                   [](const SaveDataService& s) {
                       // Taken as a bit pattern, -1 would have each bit set and mark the card as
                       // owned. The negative word is refused instead, and the rank list next to it
                       // still gives entry 1 its 3.
                       EXPECT_FALSE(s.GetCardBookSaveData()->GetEntry(1)->IsOwned);
                       EXPECT_EQ(s.GetCardBookSaveData()->GetEntry(1)->Rank.Value(), 3);
                   }},
        DamageCase{"array_instead_of_a_document", R"([1, 2, 3])",
                   [](const SaveDataService& s) { EXPECT_EQ(s.GetCommonSaveData()->OwnMoney(), 0); }},
        DamageCase{"cut_short", R"({"_commonSaveData":{"_ownMoney":5)",
                   [](const SaveDataService& s) { EXPECT_EQ(s.GetBattleSaveData()->CurrentWaveNo(), 1); }},
        DamageCase{"empty_text", "", [](const SaveDataService& s) { EXPECT_EQ(s.GetPlayerSaveData()->HpLevel(), 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataDamageTest, EveryDamagedTextIsKeptUpToTheLastFive) {
    Load("[1]");
    Load("[2]");
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"[1]", "[2]"})) << "two in a row are both kept";
    // Repeating a text must not use up a place, or loading the same damaged document again and
    // again would push out the older ones.
    Load("[2]");
    EXPECT_EQ(KeptTexts().size(), 2u) << "the same text again is kept once";
    for (const char* text : {"[3]", "[4]", "[5]", "[6]"}) Load(text);
    // With [1] and [2] already kept, the four new texts make six, one above the limit, so the
    // oldest, [1], is dropped and the rest keep their order.
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"[2]", "[3]", "[4]", "[5]", "[6]"}));

    // They are in the file, not only in memory.
    PrefsStore::Reset();
    PrefsStore::Init();
    // The test itself never calls Save before reopening, so the kept texts must have reached the
    // file without its help.
    EXPECT_EQ(KeptTexts().size(), 5u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the key begins with the prefix.
    EXPECT_EQ(SaveDataService::DamagedSaveDataKeys().back().rfind(SaveDataService::DamagedSaveDataKeyPrefix, 0), 0u);
}

// What would start a new game is refused when the store opens, so that the player is asked first; what the
// repair mends member by member is not.
TEST_F(SaveDataDamageTest, OnlyADocumentThatWouldStartAnewIsRefusedWhenTheStoreOpens) {
    // An empty answer means there is nothing to object to, so a first start without a document
    // passes.
    EXPECT_EQ(SaveDataService::UnreadableStoredDocument(), "") << "no document yet";
    const struct {
        const char* text;
        // A fragment that must appear in the reason, not the whole message.
        const char* refused;  // null: accepted
    } cases[] = {{"{\"_commonSaveData\": [1, 2", "not JSON"},
                 {"", "not JSON"},
                 {"[1, 2, 3]", "not a JSON object"},
                 {R"({"_commonSaveData":{"_ownMoney":0.5}})", nullptr},
                 {"{}", nullptr}};
    for (const auto& c : cases) {
        PrefsStore::SetString(SaveData::SaveDataKey, c.text);
        const std::string why = SaveDataService::UnreadableStoredDocument();
        if (!c.refused) {
            EXPECT_EQ(why, "") << c.text;
            continue;
        }
        EXPECT_NE(why.find(c.refused), std::string::npos) << c.text << ": " << why;
        // The reason must also name the store's file, whichever kind of damage was found.
        EXPECT_NE(why.find(PrefsStore::Store().FilePath().string()), std::string::npos) << why;
    }
    // A value of another type under the document's key gets a reason of its own, different from
    // text that does not parse.
    PrefsStore::SetInt(SaveData::SaveDataKey, 3);
    EXPECT_NE(SaveDataService::UnreadableStoredDocument().find("not a text"), std::string::npos);

    // Checked by the store as it opens.
    PrefsStore::SetString(SaveData::SaveDataKey, "[1]");
    // Writes the text to the file, because the Init below has to find it there once Reset has
    // dropped the open store.
    ASSERT_TRUE(PrefsStore::Save());
    PrefsStore::Reset();
    // Has to be set before Init, since the check runs while the store opens and its answer is then
    // read from UnreadableProgress.
    PrefsStore::SetProgressCheck(&SaveDataService::UnreadableStoredDocument);
    PrefsStore::Init();
    EXPECT_NE(PrefsStore::UnreadableProgress().find("not a JSON object"), std::string::npos)
        << PrefsStore::UnreadableProgress();
    // Agrees to the new game; the load that follows then succeeds and sets the refused text aside.
    ASSERT_TRUE(PrefsStore::StartAnew());
    service.LoadSaveData();
    ASSERT_TRUE(service.IsLoaded());
    EXPECT_EQ(KeptTexts(), std::vector<std::string>{"[1]"}) << "the game keeps the text aside as before";
}

TEST_F(SaveDataDamageTest, WhatANewerVersionWroteRoundTripsUnchanged) {
    service.LoadSaveData();
    // Starts from the full text of a fresh document, so the known members are all present and the
    // result can be compared as a whole.
    nlohmann::json doc = nlohmann::json::parse(service.Current()->ToText());
    // The additions sit at different depths: a higher version number and new members in known
    // records, one inside the nested flag object, and a whole record that this code does not know.
    doc["_configSaveData"]["_configVersion"] = 2;
    doc["_configSaveData"]["_musicMode"] = "calm";
    doc["_commonSaveData"]["_gems"] = 5;
    doc["_cardBookSaveData"]["_cardOwnFlag"]["_packing"] = {1, 2};
    doc["_petSaveData"] = {{"_petId", 3}, {"_names", {"a", "b"}}};
    const std::string text = doc.dump();

    Load(text);
    EXPECT_TRUE(SaveDataService::DamagedSaveDataKeys().empty()) << "unknown members are no damage";
    EXPECT_EQ(service.GetConfigSaveData()->ConfigVersion(), 2);
    ASSERT_TRUE(service.SaveSaveData());
    // Compares parsed JSON instead of raw text, so member order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(PrefsStore::GetString(SaveData::SaveDataKey).value()), doc);

    // And once more through a change of a known member.
    service.GetCommonSaveData()->SetOwnMoney(77);
    ASSERT_TRUE(service.SaveSaveData());
    // The expected document changes in one place, so the comparison fails if the save touches or
    // loses anything else, the unknown members included.
    doc["_commonSaveData"]["_ownMoney"] = 77;
    EXPECT_EQ(nlohmann::json::parse(PrefsStore::GetString(SaveData::SaveDataKey).value()), doc);
}

TEST_F(SaveDataDamageTest, AFailedWriteKeepsTheDocumentAndThePreviousFileAndIsRetried) {
    service.LoadSaveData();
    service.GetCommonSaveData()->SetOwnMoney(10);
    ASSERT_TRUE(service.SaveSaveData());

    // A folder where the temporary file goes makes every write fail, whoever runs the test.
    const auto blocker = data.Path() / (std::string(PrefsStore::FileName) + ".tmp");
    // The folder inside makes the blocker non-empty, so a plain remove cannot clear it out of the
    // way of the temporary file.
    std::filesystem::create_directories(blocker / "x");
    service.GetCommonSaveData()->SetOwnMoney(20);
    EXPECT_FALSE(service.SaveSaveData());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "next save tries again"));
    // Loading again after the failed write must not fall back to the older file, which still holds
    // 10.
    service.LoadSaveData();
    EXPECT_EQ(service.GetCommonSaveData()->OwnMoney(), 20) << "the document is kept in memory";

    Engine::EncryptedPrefs onDisk;
    // A second store opened on the same file sees what is on disk, not what PrefsStore holds in
    // memory.
    onDisk.Open(data.Path(), PrefsStore::FileName, "test passphrase");
    EXPECT_NE(onDisk.GetString(SaveData::SaveDataKey)->find("\"_ownMoney\":10"), std::string::npos);

    std::filesystem::remove_all(blocker);
    // Nothing was changed since the failed save, so a failed write must leave the document
    // pending; were it treated as saved, this call would have nothing to write and the 20 would be
    // missing after the reopening below.
    ASSERT_TRUE(service.SaveSaveData()) << "the next save point writes it";
    PrefsStore::Reset();
    PrefsStore::Init();
    service.LoadSaveData();
    EXPECT_EQ(service.GetCommonSaveData()->OwnMoney(), 20);
}

}  // namespace
