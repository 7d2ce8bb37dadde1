#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "framework/core/PrefsStore.h"
#include "framework/core/SafeBool.h"
#include "framework/core/SafeFloat.h"
#include "framework/core/SafeInt.h"
#include "framework/core/SafeString.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;

namespace {

class PrefsStoreTest : public Testing::FrameworkFixture {
protected:
    std::filesystem::path File(const std::string& suffix = "") const {
        return data.Path() / (std::string(PrefsStore::FileName) + suffix);
    }
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A store file and its backup, both holding coins.
    void SaveTwice() {
        PrefsStore::Init();
        PrefsStore::SetInt("coins", 1);
        ASSERT_TRUE(PrefsStore::Save());
        PrefsStore::SetInt("coins", 2);
        ASSERT_TRUE(PrefsStore::Save());
        ASSERT_TRUE(std::filesystem::exists(File(".bak")));
        PrefsStore::Reset();
    }
};

TEST_F(PrefsStoreTest, MissingKeysGiveDefaults) {
    EXPECT_FALSE(PrefsStore::IsInitialized());
    PrefsStore::Init();
    EXPECT_TRUE(PrefsStore::IsInitialized());
    EXPECT_FALSE(PrefsStore::HasKey("nope"));
    EXPECT_FALSE(PrefsStore::GetBool("nope"));
    EXPECT_EQ(PrefsStore::GetInt("nope"), 0);
    EXPECT_EQ(PrefsStore::GetFloat("nope"), 0.0f);
    EXPECT_EQ(PrefsStore::GetString("nope"), std::nullopt);
    EXPECT_EQ(PrefsStore::GetBigInteger("nope"), Engine::BigInteger());
}

TEST_F(PrefsStoreTest, SavedValuesSurviveAReopenAndUnsavedOnesDoNot) {
    PrefsStore::Init();
    PrefsStore::SetBool("b", true);
    PrefsStore::SetInt("i", -7);
    PrefsStore::SetFloat("f", 0.25f);
    PrefsStore::SetString("s", "text");
    PrefsStore::SetBigInteger("big", Engine::BigInteger::Parse("123456789012345678901234567890").value());
    ASSERT_TRUE(PrefsStore::Save());
    PrefsStore::SetInt("unsaved", 1);
    EXPECT_EQ(PrefsStore::GetInt("unsaved"), 1) << "readable in the same run";

    PrefsStore::Reset();
    PrefsStore::Init();
    EXPECT_TRUE(PrefsStore::GetBool("b"));
    EXPECT_EQ(PrefsStore::GetInt("i"), -7);
    EXPECT_EQ(PrefsStore::GetFloat("f"), 0.25f);
    EXPECT_EQ(PrefsStore::GetString("s"), "text");
    EXPECT_EQ(PrefsStore::GetBigInteger("big").ToString(), "123456789012345678901234567890");
    EXPECT_FALSE(PrefsStore::HasKey("unsaved"));
    PrefsStore::DeleteKey("i");
    EXPECT_FALSE(PrefsStore::HasKey("i"));
}

TEST_F(PrefsStoreTest, AStoreThatCannotOpenIsNotInitialised) {
    for (const char* settings : {R"({"passphrase": ""})", R"({"passphrase": )", R"({})"}) {
        PrefsStore::Reset();
        WriteAsset("settings/Prefs.json", settings);
        PrefsStore::Init();
        EXPECT_FALSE(PrefsStore::IsInitialized()) << settings;
        EXPECT_FALSE(PrefsStore::OpenError().empty()) << settings;
        PrefsStore::SetString("SaveData", "{}");
        EXPECT_FALSE(PrefsStore::HasKey("SaveData"));
        EXPECT_FALSE(PrefsStore::Save());
    }
}

TEST_F(PrefsStoreTest, AStoreSavedByANewerVersionOpensButSavesNothing) {
    PrefsStore::Init();
    PrefsStore::SetInt("coins", 2);
    ASSERT_TRUE(PrefsStore::Save());
    const auto file = data.Path() / PrefsStore::FileName;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[4] = 2;  // the format version
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    PrefsStore::Reset();
    PrefsStore::Init();
    EXPECT_TRUE(PrefsStore::IsInitialized());
    EXPECT_NE(PrefsStore::SavingProblem().find("newer version"), std::string::npos) << PrefsStore::SavingProblem();
    PrefsStore::SetInt("coins", 3);
    EXPECT_FALSE(PrefsStore::Save());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

struct UnreadableCase {
    const char* name;
    // Given the data folder and the assets folder.
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> damage;
    const char* told;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableStores : public PrefsStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Progress that does not read is told with where it is, and nothing is written until the player starts anew;
// then it is kept aside, never removed.
TEST_P(UnreadableStores, AreToldAndKeptUntilThePlayerStartsAnew) {
    const UnreadableCase& c = GetParam();
    SaveTwice();
    c.damage(data.Path(), assets.Path());
    const std::string file = Bytes(File());
    const std::string backup = Bytes(File(".bak"));

    PrefsStore::Init();
    ASSERT_TRUE(PrefsStore::IsInitialized());
    const std::string told = PrefsStore::UnreadableProgress();
    EXPECT_NE(told.find(File().string()), std::string::npos) << told;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_NE(told.find("its backup"), std::string::npos) << told;
    EXPECT_FALSE(PrefsStore::HasKey("coins"));
    PrefsStore::SetInt("coins", 9);
    EXPECT_FALSE(PrefsStore::Save()) << "nothing is written before the player chose";
    EXPECT_EQ(Bytes(File()), file);
    EXPECT_EQ(Bytes(File(".bak")), backup);

    ASSERT_TRUE(PrefsStore::StartAnew());
    EXPECT_TRUE(PrefsStore::UnreadableProgress().empty());
    ASSERT_EQ(PrefsStore::KeptUnreadable().size(), 2u);
    EXPECT_EQ(Bytes(PrefsStore::KeptUnreadable()[0]), file);
    EXPECT_EQ(Bytes(PrefsStore::KeptUnreadable()[1]), backup);
    ASSERT_TRUE(PrefsStore::Save());
    ASSERT_TRUE(PrefsStore::Save()) << "a second save does not touch what was kept";
    EXPECT_EQ(Bytes(PrefsStore::KeptUnreadable()[0]), file);
    EXPECT_EQ(Bytes(PrefsStore::KeptUnreadable()[1]), backup);

    PrefsStore::Reset();
    PrefsStore::Init();
    EXPECT_TRUE(PrefsStore::UnreadableProgress().empty());
    EXPECT_EQ(PrefsStore::GetInt("coins"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableStores,
    ::testing::Values(UnreadableCase{"one_bit_flipped_in_each",
                                     [](const std::filesystem::path& data, const std::filesystem::path&) {
                                         for (const char* name : {"savedata.dat", "savedata.dat.bak"}) {
                                             std::fstream f(data / name,
                                                            std::ios::binary | std::ios::in | std::ios::out);
                                             f.seekg(60);
                                             const char byte = static_cast<char>(f.get() ^ 0x04);
                                             f.seekp(60);
                                             f.put(byte);
                                         }
                                     },
                                     "changed or damaged"},
                      UnreadableCase{"another_passphrase",
                                     [](const std::filesystem::path&, const std::filesystem::path& assets) {
                                         std::ofstream(assets / "settings/Prefs.json", std::ios::trunc)
                                             << R"({"passphrase": "not the same"})";
                                     },
                                     "wrong key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, WhatTheGamesCheckRefusesIsCopiedAsideWhenThePlayerStartsAnew) {
    PrefsStore::Init();
    PrefsStore::SetString("progress", "not what the game wrote");
    ASSERT_TRUE(PrefsStore::Save());
    PrefsStore::Reset();
    const std::string file = Bytes(File());

    PrefsStore::SetProgressCheck(
        [] { return PrefsStore::GetString("progress") == "not what the game wrote" ? "the progress is damaged" : ""; });
    PrefsStore::Init();
    EXPECT_EQ(PrefsStore::UnreadableProgress(), "the progress is damaged");
    EXPECT_FALSE(PrefsStore::Save());
    ASSERT_TRUE(PrefsStore::StartAnew());
    ASSERT_EQ(PrefsStore::KeptUnreadable().size(), 1u);
    EXPECT_EQ(Bytes(PrefsStore::KeptUnreadable()[0]), file) << "a copy of the whole store as it was";
    EXPECT_EQ(Bytes(File()), file) << "the store itself is the game's to mend";
    PrefsStore::SetString("progress", "new");
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_EQ(Bytes(PrefsStore::KeptUnreadable()[0]), file);
}

TEST_F(PrefsStoreTest, AFailedSaveSaysWhyAndTheRunRemembersIt) {
    PrefsStore::Init();
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(PrefsStore::FirstSaveError().empty());
    std::filesystem::create_directories(File(".tmp") / "in the way");
    EXPECT_FALSE(PrefsStore::Save());
    const std::string why = PrefsStore::LastSaveError();
    EXPECT_NE(why.find(File(".tmp").string()), std::string::npos) << why;
    EXPECT_EQ(PrefsStore::FirstSaveError(), why);
    std::filesystem::remove_all(File(".tmp"));
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(PrefsStore::LastSaveError().empty());
    EXPECT_EQ(PrefsStore::FirstSaveError(), why) << "the run did lose progress once";
}

// As at the end of a run: turning background saves off waits for the write under way and tells its failure, with
// no frame in between; the frame's poll tells the next ones.
TEST_F(PrefsStoreTest, BackgroundSavesAreFlushedAndToldWhenTurnedOffOrPolled) {
    PrefsStore::Init();
    PrefsStore::SetBackgroundSaves(true);
    std::vector<PrefsStore::SaveResult> told;
    const int listener = PrefsStore::SaveFinished().Add([&](const PrefsStore::SaveResult& r) { told.push_back(r); });
    std::filesystem::create_directories(File(".tmp") / "in the way");
    PrefsStore::SetInt("coins", 1);
    EXPECT_TRUE(PrefsStore::Save()) << "on its way";
    const uint64_t failing = PrefsStore::LastQueuedSave();
    PrefsStore::SetBackgroundSaves(false);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].sequence, failing);
    EXPECT_FALSE(told[0].saved);
    EXPECT_NE(PrefsStore::FirstSaveError().find(File(".tmp").string()), std::string::npos)
        << PrefsStore::FirstSaveError();
    EXPECT_EQ(PrefsStore::LastSaveError(), told[0].error);

    std::filesystem::remove_all(File(".tmp"));
    PrefsStore::SetBackgroundSaves(true);
    PrefsStore::SetInt("coins", 2);
    ASSERT_TRUE(PrefsStore::Save());
    PrefsStore::Store().WaitForSaves();
    EXPECT_EQ(told.size(), 1u) << "told on the frame's thread only";
    Frames(1);
    ASSERT_EQ(told.size(), 2u) << "the frame's poll";
    EXPECT_TRUE(told[1].saved) << told[1].error;
    EXPECT_TRUE(PrefsStore::LastSaveError().empty());
    PrefsStore::SaveFinished().Remove(listener);
    PrefsStore::Reset();
    PrefsStore::Init();
    EXPECT_EQ(PrefsStore::GetInt("coins"), 2);
}

TEST(SafeValuesTest, GiveThePlainValueBack) {
    using namespace BrelFramework::Lumo::SafeTypes;
    EXPECT_TRUE(SafeBool(true).Value());
    EXPECT_EQ(SafeInt(-42).Value(), -42);
    EXPECT_EQ(SafeFloat(1.5f).Value(), 1.5f);
    EXPECT_EQ(SafeString("gold").Value(), "gold");
    SafeInt copy = SafeInt(9);
    EXPECT_EQ(copy.Value(), 9);
}

}  // namespace
