/*
 * Reads a table of strings from JSON and looks up its entries. Load reads the file and hands its
 * text to Read, which checks the structure and replaces the stored entries.
 */
#include "engine/text/StringTable.h"

#include <fstream>
#include <sstream>

namespace Engine {

JsonStatus StringTable::Read(std::string_view text) {
    Json json;
    if (JsonStatus parsed = ParseJson(text, json); !parsed) return parsed;
    if (!json.is_object()) return JsonStatus::Fail(std::string("expected an object, got ") + json.type_name());
    auto entries = json.find("Entries");
    if (entries == json.end()) return JsonStatus::Fail("no \"Entries\" member");
    if (!entries->is_object())
        return JsonStatus::Fail(std::string("Entries: expected an object, got ") + entries->type_name());
    // Collected apart from _entries, so a bad entry halfway through leaves the table as it was.
    std::map<std::string, std::string, std::less<>> read;
    for (const auto& [key, value] : entries->items()) {
        if (!value.is_string())
            return JsonStatus::Fail("Entries." + key + ": expected a string, got " + value.type_name());
        read.insert_or_assign(key, value.get<std::string>());
    }
    _entries = std::move(read);
    return JsonStatus::Ok();
}

JsonStatus StringTable::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return JsonStatus::Fail(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    JsonStatus status = Read(text.str());
    // Rebuilt to put the path in front of the message; the position is passed on.
    if (!status) return JsonStatus::Fail(path.string() + ": " + status.Message(), status.Position());
    return status;
}

// The pointer leads into the map and ends with the next successful Read or with the table.
const std::string* StringTable::Find(std::string_view entry) const {
    auto it = _entries.find(entry);
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace Engine
