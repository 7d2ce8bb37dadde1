#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/core/PrefsStore.h"
#include "framework/core/SafeBool.h"
#include "framework/core/SafeFloat.h"
#include "framework/core/SafeInt.h"
#include "framework/core/SafeString.h"
#include "support/FrameworkFixture.h"

using namespace BrelFramework::Fw;

namespace {

class PrefsStoreTest : public Testing::FrameworkFixture {};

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
