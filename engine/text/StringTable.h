#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace Engine {

// One string table of one locale, read from a file of the form
//   {"Entries": {"OK": "OK", "HitCount": "{0} hits"}}
// Members other than "Entries" are ignored; every entry must be a string.
class StringTable {
public:
    JsonStatus Read(std::string_view text);
    // Reads the file; the message names the file on failure.
    JsonStatus Load(const std::filesystem::path& path);

    // The text of an entry, or null when the table has none.
    const std::string* Find(std::string_view entry) const;
    size_t Count() const { return _entries.size(); }

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace Engine
