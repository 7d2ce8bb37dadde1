#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/json/JsonRecord.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SerializableDictionary.h"
#include "framework/core/SerializedDictionary.h"

using BrelFramework::Lumo::SerializableDictionary;
using BrelFramework::Lumo::SerializedDictionary;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

template <class Dict>
Entries EntriesOf(const Dict& dict) {
    Entries out;
    for (const auto& [key, value] : dict) out.emplace_back(key, value);
    return out;
}

std::string Records(const char* keyName, const char* valueName, const Entries& records) {
    Engine::Json list = Engine::Json::array();
    for (const auto& [key, value] : records) list.push_back({{keyName, key}, {valueName, value}});
    return Engine::DumpJson(list);
}

struct DuplicateCase {
    const char* name;
    Entries stored;
    Entries serialized;    // the text-keyed SerializedDictionary after its rebuild, in order
    Entries serializable;  // the SerializableDictionary after its rebuild, in order
    friend void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }
};

class DuplicateKeys : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateKeys, FollowEachDictionarysRule) {
    const DuplicateCase& c = GetParam();
    SerializedDictionary<std::string> serialized;
    ASSERT_TRUE(Engine::FromJsonText(R"({"_kvpList":)" + Records("Key", "Value", c.stored) + "}", serialized).IsOk());
    EXPECT_EQ(EntriesOf(serialized), c.serialized);
    ASSERT_NE(serialized.StoredList(), nullptr);
    EXPECT_EQ(serialized.StoredList()->size(), c.stored.size()) << "the stored list stays as read";

    SerializableDictionary<std::string, std::string> serializable;
    ASSERT_TRUE(
        Engine::FromJsonText(R"({"_keyValues":)" + Records("_key", "_value", c.stored) + "}", serializable).IsOk());
    EXPECT_EQ(EntriesOf(serializable), c.serializable);
    EXPECT_TRUE(serializable.KeyValues().empty()) << "emptied after the rebuild";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DuplicateKeys,
    ::testing::Values(
        DuplicateCase{"none", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}},
        DuplicateCase{"one_repeat",
                      {{"a", "1"}, {"a", "2"}, {"b", "3"}},
                      {{"a", "1"}, {"", "2"}, {"b", "3"}},
                      {{"a", "2"}, {"b", "3"}}},
        DuplicateCase{"repeats_collapse", {{"a", "1"}, {"a", "2"}, {"a", "3"}}, {{"a", "1"}, {"", "3"}}, {{"a", "3"}}},
        DuplicateCase{
            "default_key_taken", {{"", "0"}, {"a", "1"}, {"a", "2"}}, {{"", "2"}, {"a", "1"}}, {{"", "0"}, {"a", "2"}}},
        DuplicateCase{"empty", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerializedDictionary, IntegerKeysMoveRepeatsToZero) {
    SerializedDictionary<int, std::string> dict;
    ASSERT_TRUE(Engine::FromJsonText(R"({"_kvpList":[{"Key":5,"Value":"x"},{"Key":5,"Value":"y"}]})", dict).IsOk());
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at(5), "x");
    EXPECT_EQ(dict.at(0), "y");
}

TEST(SerializedDictionary, WritingReplacesTheStoredListWithTheEntriesInOrder) {
    SerializedDictionary<std::string> dict;
    EXPECT_EQ(dict.StoredList(), nullptr) << "a dictionary made in code has no list yet";
    EXPECT_EQ(Engine::ToJsonText(dict), R"({"_kvpList":[]})");
    dict["b"] = "2";
    dict["a"] = "1";
    EXPECT_EQ(Engine::ToJsonText(dict), R"({"_kvpList":[{"Key":"b","Value":"2"},{"Key":"a","Value":"1"}]})");
    const auto first = dict.StoredList();
    Engine::ToJson(dict);
    const auto second = dict.StoredList();
    EXPECT_NE(first, second) << "a new list each time";
    EXPECT_EQ(*first, *second);

    SerializedDictionary<std::string> back;
    ASSERT_TRUE(Engine::FromJsonText(Engine::ToJsonText(dict), back).IsOk());
    EXPECT_EQ(EntriesOf(back), (Entries{{"b", "2"}, {"a", "1"}}));
}

TEST(SerializedDictionary, ARebuildWithoutAStoredListFails) {
    SerializedDictionary<std::string> dict;
    dict["kept"] = "1";
    EXPECT_THROW(dict.OnAfterDeserialize(), Engine::MissingReferenceException);
    const Engine::JsonStatus status = Engine::FromJsonText("{}", dict);
    EXPECT_FALSE(status.IsOk());
    EXPECT_NE(status.Message().find("no stored list"), std::string::npos) << status.Message();
    EXPECT_EQ(dict.size(), 1u) << "a failed read leaves the dictionary alone";
}

TEST(SerializableDictionary, WritingRefillsItsListInOrder) {
    SerializableDictionary<std::string, int> dict;
    dict["z"] = 26;
    dict["a"] = 1;
    EXPECT_EQ(Engine::ToJsonText(dict), R"({"_keyValues":[{"_key":"z","_value":26},{"_key":"a","_value":1}]})");
    dict.erase("z");
    Engine::ToJson(dict);
    ASSERT_EQ(dict.KeyValues().size(), 1u);
    EXPECT_EQ(dict.KeyValues()[0].Key(), "a");
}

TEST(SerializedDictionary, ProjectSettingsKeepTheEventTokensAsReadableRecords) {
    Engine::Runtime runtime;  // a new settings object reads the application's version
    BrelFramework::Fw::ProjectSettings settings;
    ASSERT_TRUE(Engine::FromJsonText(
                    R"({"adjustEventTokens": {"_kvpList": [{"Key": "login", "Value": "tok1"},
                                                            {"Key": "level_up", "Value": "tok2"}]}})",
                    settings)
                    .IsOk());
    EXPECT_EQ(EntriesOf(settings.adjustEventTokens), (Entries{{"login", "tok1"}, {"level_up", "tok2"}}));
    EXPECT_FALSE(Engine::FromJsonText(R"({"adjustEventTokens": []})", settings).IsOk())
        << "the old list form is refused rather than read as empty";
}

}  // namespace
