/*
 * Checks that C++ records go to JSON text and back without loss, and that bad text is refused
 * without touching the target. Small record types publish their fields through a static
 * JsonMembers tuple, which ToJsonText and FromJsonText work from. Two table-driven suites cover
 * failure: well-formed text of the wrong shape must name the path to the bad value, and malformed
 * text must give a byte position. The last tests use ParseJson and DumpJson directly, including
 * the nesting limit kJsonMaxDepth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

using namespace Engine;

namespace {

// Enums travel as their numeric value, so the gap matters: Magic is read from 4, where an ordinal
// would be 2.
enum class Category { Weapon = 0, Defense = 1, Magic = 4 };

// Shapes like the saved document's: private underscore fields, non-zero constructed values, a bit set of 32-bit
// words, absent records and arrays.
class Wallet {
public:
    int OwnMoney() const { return _ownMoney; }
    int64_t LastTicks() const { return _lastTicks; }
    void Set(int money, int64_t ticks) {
        _ownMoney = money;
        _lastTicks = ticks;
    }
    // Being a static member, this may name the private fields, so the reader needs no setters. The
    // tuple's order is the order of the keys in the written text.
    static auto JsonMembers() {
        return std::tuple{JsonMember("_ownMoney", &Wallet::_ownMoney), JsonMember("_lastTicks", &Wallet::_lastTicks)};
    }

private:
    int _ownMoney = -1;
    int64_t _lastTicks = -1;
};

// Has to stay an aggregate, because the tests build it as BitFlags{{words}, count}. The words are
// unsigned: with bit 31 set they exceed 2147483647 and must not come out negative.
struct BitFlags {
    std::vector<uint32_t> _flags;
    int _totalFlagNum = 0;
    static auto JsonMembers() {
        return std::tuple{JsonMember("_flags", &BitFlags::_flags),
                          JsonMember("_totalFlagNum", &BitFlags::_totalFlagNum)};
    }
};

struct Book {
    std::optional<BitFlags> _cardOwnFlag;
    std::optional<std::vector<int>> _cardRanks;
    float _volume = 0.5f;
    double _rate = 0.0;
    bool _tutorialEnd = false;
    Category _category = Category::Defense;
    std::string _name = "none";
    static auto JsonMembers() {
        return std::tuple{JsonMember("_cardOwnFlag", &Book::_cardOwnFlag),
                          JsonMember("_cardRanks", &Book::_cardRanks),
                          JsonMember("_volume", &Book::_volume),
                          JsonMember("_rate", &Book::_rate),
                          JsonMember("_tutorialEnd", &Book::_tutorialEnd),
                          JsonMember("_category", &Book::_category),
                          JsonMember("_name", &Book::_name)};
    }
};

struct Document {
    std::shared_ptr<Wallet> _wallet;
    std::shared_ptr<Book> _book;
    static auto JsonMembers() {
        return std::tuple{JsonMember("_wallet", &Document::_wallet), JsonMember("_book", &Document::_book)};
    }
};

// The master tables' form: {"Rows": [...]}.
struct Row {
    int ID = 0;
    std::string Name;
    Category Kind = Category::Weapon;
    static auto JsonMembers() {
        return std::tuple{JsonMember("ID", &Row::ID), JsonMember("Name", &Row::Name), JsonMember("Kind", &Row::Kind)};
    }
};
struct Wrapper {
    std::vector<Row> Rows;
    static auto JsonMembers() { return std::tuple{JsonMember("Rows", &Wrapper::Rows)}; }
};

TEST(JsonRecord, WritesMembersInDeclaredOrderWithAbsentRecordsAsNull) {
    Document doc;
    doc._wallet = std::make_shared<Wallet>();
    doc._wallet->Set(250, 638790624000000000);
    EXPECT_EQ(ToJsonText(doc), R"({"_wallet":{"_ownMoney":250,"_lastTicks":638790624000000000},"_book":null})");

    Book book;
    book._cardOwnFlag = BitFlags{{4294967295u, 1u}, 33};
    book._volume = 0.3f;
    // 0.3f must print as 0.3; widened to double first it would print as 0.30000001192092896. The
    // rate keeps its decimal point as 0.0, and Defense appears as 1.
    EXPECT_EQ(ToJsonText(book),
              R"({"_cardOwnFlag":{"_flags":[4294967295,1],"_totalFlagNum":33},"_cardRanks":null,"_volume":0.3,)"
              R"("_rate":0.0,"_tutorialEnd":false,"_category":1,"_name":"none"})");
}

TEST(JsonRecord, ParsedObjectsKeepTheirTextOrder) {
    // The keys are out of alphabetical order, since a sorted object such as plain nlohmann::json
    // would dump alpha, mid, zeta.
    Json json;
    ASSERT_TRUE(ParseJson(R"({"zeta":1,"alpha":2,"mid":{"b":1,"a":2}})", json));
    EXPECT_EQ(DumpJson(json), R"({"zeta":1,"alpha":2,"mid":{"b":1,"a":2}})");
}

TEST(JsonRecord, EveryKindRoundTripsExactly) {
    Document doc;
    doc._wallet = std::make_shared<Wallet>();
    // The int64 maximum, 9223372036854775807, needs 63 bits while a double holds 53, so a detour
    // through double would change it.
    doc._wallet->Set(std::numeric_limits<int>::min(), std::numeric_limits<int64_t>::max());
    doc._book = std::make_shared<Book>();
    doc._book->_cardOwnFlag = BitFlags{{0u, 4294967295u, 0x80000001u}, 70};
    doc._book->_cardRanks = std::vector<int>{0, 3, -7};
    doc._book->_tutorialEnd = true;
    doc._book->_category = Category::Magic;
    doc._book->_name = "Knight \"Ser\" \\ \u00e9";

    // Values that are easily damaged: 0.1f and a third need enough digits, 1e-45f is the smallest
    // subnormal, max sits at the edge of the range check, -0.0f has a sign to lose, and
    // 16777217.0f is already rounded to 16777216 (2^24) as a literal.
    const float floats[] = {0.1f, 1.0f / 3.0f, 1e-45f, std::numeric_limits<float>::max(), -0.0f, 16777217.0f};
    for (float f : floats) {
        doc._book->_volume = f;
        doc._book->_rate = static_cast<double>(f) / 7.0;
        Document back;
        JsonStatus status = FromJsonText(ToJsonText(doc, 2), back);
        ASSERT_TRUE(status) << f << ": " << status.Message();
        ASSERT_TRUE(back._wallet && back._book);
        EXPECT_EQ(back._wallet->OwnMoney(), std::numeric_limits<int>::min());
        EXPECT_EQ(back._wallet->LastTicks(), std::numeric_limits<int64_t>::max());
        EXPECT_EQ(back._book->_cardOwnFlag->_flags, doc._book->_cardOwnFlag->_flags);
        EXPECT_EQ(back._book->_cardOwnFlag->_totalFlagNum, 70);
        EXPECT_EQ(back._book->_cardRanks, doc._book->_cardRanks);
        // Bits are compared because -0.0f == 0.0f is true: a lost sign, 0x80000000 turned into 0,
        // would pass a plain comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(back._book->_volume), std::bit_cast<uint32_t>(f)) << f;
        EXPECT_EQ(back._book->_rate, doc._book->_rate);
        EXPECT_TRUE(back._book->_tutorialEnd);
        EXPECT_EQ(back._book->_category, Category::Magic);
        EXPECT_EQ(back._book->_name, doc._book->_name);
    }
}

TEST(JsonRecord, MissingMembersKeepConstructedValuesAndUnknownOnesAreIgnored) {
    Document empty;
    ASSERT_TRUE(FromJsonText("{}", empty));
    EXPECT_FALSE(empty._wallet);
    EXPECT_FALSE(empty._book);

    Document doc;
    // Unknown keys are skipped with whatever they hold, here a number and a nested list. An empty
    // object for _book still creates a Book, while a missing key leaves the pointer null.
    ASSERT_TRUE(FromJsonText(R"({"_former":3,"_wallet":{"_ownMoney":5,"_extra":[1,{"x":2}]},"_book":{}})", doc));
    ASSERT_TRUE(doc._wallet && doc._book);
    EXPECT_EQ(doc._wallet->OwnMoney(), 5);
    EXPECT_EQ(doc._wallet->LastTicks(), -1) << "a present record lacking a member gets the constructed value";
    EXPECT_FALSE(doc._book->_cardOwnFlag);
    EXPECT_FALSE(doc._book->_cardRanks);
    EXPECT_EQ(doc._book->_volume, 0.5f);
    EXPECT_EQ(doc._book->_category, Category::Defense);
    EXPECT_EQ(doc._book->_name, "none");
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsNullAndReadBackAsTheKeptValue) {
    Book book;
    // JSON has no NaN or infinity, hence null. Reading null into these two fields keeps what is
    // there, whereas null for a string is a mismatch.
    book._volume = std::numeric_limits<float>::quiet_NaN();
    book._rate = -std::numeric_limits<double>::infinity();
    std::string text = ToJsonText(book);
    EXPECT_NE(text.find(R"("_volume":null,"_rate":null)"), std::string::npos) << text;
    Book back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back._volume, 0.5f);
    EXPECT_EQ(back._rate, 0.0);
}

TEST(JsonRecord, MasterTableWrapperReadsRowsInOrder) {
    Wrapper table;
    ASSERT_TRUE(FromJsonText(R"({"Rows":[{"ID":3,"Name":"a","Kind":4},{"ID":3,"Name":"b"},{}]})", table));
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.Rows[0].Name, "a");
    EXPECT_EQ(table.Rows[0].Kind, Category::Magic);
    EXPECT_EQ(table.Rows[1].Name, "b");
    EXPECT_EQ(table.Rows[1].Kind, Category::Weapon);
    EXPECT_EQ(table.Rows[2].ID, 0);
}

struct MismatchCase {
    const char* name;
    const char* text;
    const char* message;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.name; }
};

class JsonRecordMismatch : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(JsonRecordMismatch, FailsWithThePathAndLeavesTheTargetAlone) {
    const MismatchCase& c = GetParam();
    Document doc;
    doc._wallet = std::make_shared<Wallet>();
    doc._wallet->Set(42, 7);
    // Holding a second reference keeps the old wallet alive, so a replacement could not land at
    // the same address and pass the pointer comparison below.
    const std::shared_ptr<Wallet> before = doc._wallet;
    JsonStatus status = FromJsonText(c.text, doc);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Message(), c.message);
    EXPECT_EQ(doc._wallet, before);
    // The old wallet must not be written through either. The cases that fail inside _book then
    // show that no half-read book gets attached.
    EXPECT_EQ(doc._wallet->OwnMoney(), 42);
    EXPECT_FALSE(doc._book);
}

// Several numbers sit one past a limit: -2147483649 for int, 9223372036854775808 (2^63) for int64,
// 4294967296 (2^32) for a word. 1e39 is a valid double but exceeds the float maximum of about
// 3.4e38. Paths join keys with dots and put list positions in brackets; a failure at the root has
// no path. Case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordMismatch,
    ::testing::Values(
        MismatchCase{"root_array", "[]", "expected an object, got array"},
        MismatchCase{"int_too_big", R"({"_wallet":{"_ownMoney":3000000000}})",
                     "_wallet._ownMoney: integer 3000000000 out of range"},
        MismatchCase{"int_too_small", R"({"_wallet":{"_ownMoney":-2147483649}})",
                     "_wallet._ownMoney: integer -2147483649 out of range"},
        MismatchCase{"int_from_float", R"({"_wallet":{"_ownMoney":1.5}})",
                     "_wallet._ownMoney: expected an integer, got number"},
        MismatchCase{"int64_beyond_range", R"({"_wallet":{"_lastTicks":9223372036854775808}})",
                     "_wallet._lastTicks: integer 9223372036854775808 out of range"},
        MismatchCase{"int_from_text", R"({"_wallet":{"_ownMoney":"5"}})",
                     "_wallet._ownMoney: expected an integer, got string"},
        MismatchCase{"word_negative", R"({"_book":{"_cardOwnFlag":{"_flags":[1,-1]}}})",
                     "_book._cardOwnFlag._flags[1]: integer -1 out of range"},
        MismatchCase{"word_too_big", R"({"_book":{"_cardOwnFlag":{"_flags":[4294967296]}}})",
                     "_book._cardOwnFlag._flags[0]: integer 4294967296 out of range"},
        MismatchCase{"float_too_big", R"({"_book":{"_volume":1e39}})", "_book._volume: number out of float range"},
        MismatchCase{"bool_from_int", R"({"_book":{"_tutorialEnd":1}})",
                     "_book._tutorialEnd: expected a boolean, got number"},
        MismatchCase{"record_from_array", R"({"_wallet":[]})", "_wallet: expected an object, got array"},
        MismatchCase{"list_from_object", R"({"_book":{"_cardRanks":{}}})",
                     "_book._cardRanks: expected an array, got object"},
        MismatchCase{"string_from_null", R"({"_book":{"_name":null}})", "_book._name: expected a string, got null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRecord, RowPathNamesTheListIndex) {
    Wrapper table;
    JsonStatus status = FromJsonText(R"({"Rows":[{"ID":1},{"ID":"two"}]})", table);
    EXPECT_EQ(status.Message(), "Rows[1].ID: expected an integer, got string");
    // The first row was readable, yet it is not kept: a failed read leaves the list as it was.
    EXPECT_TRUE(table.Rows.empty());
}

struct MalformedCase {
    const char* name;
    std::string text;
    size_t position;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class MalformedJson : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedJson, IsReportedWithItsPositionAndLeavesTheValueAlone) {
    const MalformedCase& c = GetParam();
    Json value = Json::object({{"kept", true}});
    JsonStatus status = ParseJson(c.text, value);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Position(), c.position) << status.Message();
    EXPECT_NE(status.Message().find("byte " + std::to_string(c.position)), std::string::npos) << status.Message();
    // The library's own exception text carries this marker, so finding it would mean the raw
    // message got through.
    EXPECT_EQ(status.Message().find("json.exception"), std::string::npos) << status.Message();
    EXPECT_EQ(DumpJson(value), R"({"kept":true})");

    Document doc;
    EXPECT_FALSE(FromJsonText(c.text, doc));
}

// Positions count bytes from 0. In {"a":tru} the error falls on the brace at 8, where an e was
// due; 2E888 is reported at its last digit, also 8. Of 300 brackets, those at 0 to kJsonMaxDepth -
// 1 are allowed and the next one fails. With {"a": in front, the brackets start at 5 and one level
// is already used, giving 5 + kJsonMaxDepth - 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedJson,
    ::testing::Values(MalformedCase{"empty", "", 0}, MalformedCase{"unclosed", "{", 1},
                      MalformedCase{"missing_value", R"({"a":})", 5}, MalformedCase{"bad_literal", R"({"a":tru})", 8},
                      MalformedCase{"trailing", "{} x", 3}, MalformedCase{"invalid_utf8", "\"\xff\"", 1},
                      MalformedCase{"control_char", "\"a\nb\"", 2}, MalformedCase{"number_overflow", "[1, 2E888]", 8},
                      MalformedCase{"too_deep", std::string(300, '[') + std::string(300, ']'), kJsonMaxDepth},
                      MalformedCase{"deep_objects", R"({"a":)" + std::string(300, '[') + "}", kJsonMaxDepth + 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, DeepButAllowedNestingParsesAndStringsDoNotCount) {
    Json value;
    EXPECT_TRUE(ParseJson(std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']'), value));
    // Brackets inside a string open no level, so the depth check has to know when it is between
    // quotes.
    EXPECT_TRUE(ParseJson("\"" + std::string(1000, '[') + "\"", value));

    // Readers of plain (unordered) documents go through the same limit.
    nlohmann::json plain = 7;
    EXPECT_TRUE(ParseJson(R"({"a":[[1]]})", plain));
    const JsonStatus deep = ParseJson(std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']'), plain);
    EXPECT_FALSE(deep);
    EXPECT_EQ(deep.Position(), static_cast<size_t>(kJsonMaxDepth));
    EXPECT_EQ(plain, nlohmann::json::parse(R"({"a":[[1]]})"));
}

TEST(JsonText, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    // The byte 0xFF never occurs in valid UTF-8, so it becomes U+FFFD, the bytes EF BF BD. Parsing
    // the same byte is an error, but a dump still yields text.
    Json value = std::string("ok\xff");
    EXPECT_EQ(DumpJson(value), "\"ok\xEF\xBF\xBD\"");
}

}  // namespace
