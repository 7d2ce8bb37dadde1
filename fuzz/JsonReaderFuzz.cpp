// Feeds arbitrary text to the JSON readers: the parser, the record reader over a document using every supported
// kind of member, and the string table reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/StringTable.h"
#include "fuzz/FuzzSupport.h"

using namespace Engine;

namespace {

// One signed byte wide, so a number in the input may match neither name or not fit at all.
enum class Kind : int8_t { A = 0, B = 1 };

// Reached through Row's shared pointer, which makes it a nested record that may be absent.
struct Flags {
    std::vector<uint32_t> _flags;
    int _totalFlagNum = 0;
    static auto JsonMembers() {
        // Pairs each JSON name with a member pointer; being static, the list is available without
        // an object.
        return std::tuple{JsonMember("_flags", &Flags::_flags), JsonMember("_totalFlagNum", &Flags::_totalFlagNum)};
    }
};

struct Row {
    int ID = 0;
    std::string Name;
    float Value = 0;
    double Rate = 0;
    bool On = false;
    Kind Type = Kind::A;
    // Starts at -1, so a row that left it out differs from one that gave 0.
    int64_t Ticks = -1;
    uint64_t Big = 0;
    std::optional<std::vector<int>> Ids;
    std::shared_ptr<Flags> Bits;
    // A Row holds Rows, so nested input drives the record reader into recursion.
    std::vector<Row> Children;
    static auto JsonMembers() {
        return std::tuple{JsonMember("ID", &Row::ID),
                          JsonMember("Name", &Row::Name),
                          JsonMember("Value", &Row::Value),
                          JsonMember("Rate", &Row::Rate),
                          JsonMember("On", &Row::On),
                          JsonMember("Type", &Row::Type),
                          JsonMember("Ticks", &Row::Ticks),
                          JsonMember("Big", &Row::Big),
                          JsonMember("Ids", &Row::Ids),
                          JsonMember("Bits", &Row::Bits),
                          JsonMember("Children", &Row::Children)};
    }
};

struct Table {
    std::vector<Row> Rows;
    std::optional<Row> Extra;
    static auto JsonMembers() {
        return std::tuple{JsonMember("Rows", &Table::Rows), JsonMember("Extra", &Table::Extra)};
    }
};

}  // namespace

VESSIN_FUZZ_INIT(JsonReaderFuzz) {
    Log::SetConsoleEnabled(false);
}

VESSIN_FUZZ_TARGET(JsonReaderFuzz) {
    // A view of the raw bytes: they may include zeros or broken UTF-8, and no terminator follows,
    // so only size marks the end.
    std::string_view text(reinterpret_cast<const char*>(data), size);

    Json json;
    JsonStatus parsed = ParseJson(text, json);
    // A failure must point into the input. The position may equal size, as for text that breaks
    // off early.
    Fuzz::Check(parsed || parsed.Position() <= size);
    if (parsed) DumpJson(json, 2);

    Table table;
    // Valid JSON may still not fit Table, so the round trip applies only to text the record reader
    // took.
    if (FromJsonText(text, table)) {
        // Written and read back, a document reads the same.
        std::string written = ToJsonText(table);
        // A fresh Table, so nothing left from the first read can hide a member lost in writing.
        Table again;
        Fuzz::Check(FromJsonText(written, again).IsOk());
        // Compares the two written texts, not the input, whose spacing or member order may differ.
        Fuzz::Check(ToJsonText(again) == written);
    }

    StringTable strings;
    if (strings.Read(text)) strings.Find("OK");
    // Reached only when every check held, since a failed one aborts the process.
    return 0;
}
