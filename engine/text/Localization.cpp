/*
 * Looks up display text by table and entry name in JSON files, first for the selected locale and
 * then for the fallback. Find checks the names and asks Table for each locale in turn; Table loads
 * a file on first use and caches the outcome, failures included. SelectLocale replaces the
 * selection only after the new Locale.json has been read. Names become parts of file paths, so
 * they must pass IsName before a path is built from them.
 */
#include "engine/text/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace Engine {

namespace {

// Dots and slashes are refused, so a name cannot lead out of the text folder: "en-US" passes,
// "../en" and "" do not.
bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

struct LocaleFile {
    std::string DisplayName;
    NumberFormat Number;
    static auto JsonMembers() {
        return std::tuple{JsonMember("DisplayName", &LocaleFile::DisplayName),
                          JsonMember("Number", &LocaleFile::Number)};
    }
};

JsonStatus ReadLocaleFile(const std::filesystem::path& path, LocaleFile& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return JsonStatus::Fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    JsonStatus status = FromJsonText(text.str(), out);
    // Checked only after a successful parse; 0 is allowed and means no grouping.
    if (status && out.Number.GroupSize < 0) return JsonStatus::Fail("Number.GroupSize: must not be negative");
    return status;
}

}  // namespace

Localization& Localization::Current() {
    return Runtime::Current().GetService<Localization>();
}

void Localization::SetAssetsRoot(std::filesystem::path root) {
    _root = std::move(root);
    // The cache keys hold locale and table but not the root, so tables from the old root would
    // otherwise still be found.
    _tables.clear();
    SelectLocale(_selected.Code);
}

std::vector<std::string> Localization::AvailableLocales() const {
    std::vector<std::string> codes;
    std::error_code ec;
    // With the error_code overload, a text folder that does not exist gives an empty list instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(TextFolder(), ec)) {
        std::string code = entry.path().filename().string();
        if (IsName(code) && std::filesystem::is_regular_file(entry.path() / "Locale.json", ec)) codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

bool Localization::SelectLocale(std::string_view code) {
    if (!IsName(code)) {
        Log::Error(fmt::format("Localization: '{}' is not a locale code", code));
        return false;
    }
    const std::filesystem::path path = TextFolder() / std::string(code) / "Locale.json";
    LocaleFile file;
    if (JsonStatus status = ReadLocaleFile(path, file); !status) {
        Log::Error(fmt::format("Localization: cannot select '{}': {}: {}", code, path.string(), status.Message()));
        return false;
    }
    // The new value is built in full before it is assigned. SetAssetsRoot passes a view of
    // _selected.Code itself, which the assignment overwrites.
    _selected =
        LocaleInfo{std::string(code), file.DisplayName.empty() ? std::string(code) : file.DisplayName, file.Number};
    return true;
}

// The returned pointer leads into a map node, so loading further tables does not move it; it is
// valid until SetAssetsRoot clears the map.
const StringTable* Localization::Table(const std::string& locale, std::string_view table) {
    auto key = std::make_pair(locale, std::string(table));
    auto it = _tables.find(key);
    if (it == _tables.end()) {
        std::optional<StringTable> loaded;
        const std::filesystem::path path = TextFolder() / locale / (std::string(table) + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            Log::Warning(fmt::format("Localization: locale '{}' has no table '{}'", locale, table));
        } else if (JsonStatus status = loaded.emplace().Load(path); !status) {
            Log::Error(fmt::format("Localization: {}", status.Message()));
            // emplace() has already put a table in the optional, so it must be emptied for the
            // failure to be cached as none.
            loaded.reset();
        }
        it = _tables.emplace(std::move(key), std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<std::string> Localization::Find(std::string_view table, std::string_view entry) {
    if (!IsName(table)) {
        Log::Error(fmt::format("Localization: '{}' is not a table name", table));
        return std::nullopt;
    }
    for (const std::string* locale : {&_selected.Code, &_fallback}) {
        // Comparing addresses tells the fallback's turn from the selected locale's. With both set
        // to "en" the table is searched once; with "de" and "en", an entry missing from "de" is
        // then sought in "en".
        if (!IsName(*locale) || (locale == &_fallback && _fallback == _selected.Code)) continue;
        if (const StringTable* t = Table(*locale, table))
            if (const std::string* text = t->Find(entry)) return *text;
    }
    return std::nullopt;
}

}  // namespace Engine
