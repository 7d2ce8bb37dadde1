#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringTable.h"

namespace Engine {

struct LocaleInfo {
    std::string Code;  // its folder's name: "en"
    std::string DisplayName;
    NumberFormat Number;
};

// String tables by locale: <assets>/text/<locale>/<Table>.json (see StringTable for the form), and for each locale a
// <assets>/text/<locale>/Locale.json of the form
//   {"DisplayName": "English", "Number": {"GroupSeparator": ",", "DecimalSeparator": ".", "GroupSize": 3}}
// (number members left out keep the English defaults). A locale is added by adding its folder.
// Tables are read on first use and kept. Locale codes and table names are names, never paths: letters, digits,
// '_' and '-' only.
class Localization : public RuntimeService {
public:
    static Localization& Current();

    // The assets folder (the one holding "text"). Drops the tables read so far and reselects the selected locale.
    void SetAssetsRoot(std::filesystem::path root);
    const std::filesystem::path& AssetsRoot() const { return _root; }

    // Codes of the locales that have a Locale.json, sorted.
    std::vector<std::string> AvailableLocales() const;
    // False (error logged, selection unchanged) when the locale has no readable Locale.json.
    bool SelectLocale(std::string_view code);
    // "en" with English number formats until a locale is selected.
    const LocaleInfo& SelectedLocale() const { return _selected; }

    // Where an entry missing from the selected locale is looked up next; "en" unless changed, empty for none.
    void SetFallbackLocale(std::string code) { _fallback = std::move(code); }

    // The entry's text in the selected locale (then the fallback locale); none when neither has it.
    std::optional<std::string> Find(std::string_view table, std::string_view entry);

private:
    const StringTable* Table(const std::string& locale, std::string_view table);
    std::filesystem::path TextFolder() const { return _root / "text"; }

    std::filesystem::path _root;
    LocaleInfo _selected{"en", "en", {}};
    std::string _fallback = "en";
    // A table that is missing or malformed is kept as none, so it is reported once.
    std::map<std::pair<std::string, std::string>, std::optional<StringTable>, std::less<>> _tables;
};

}  // namespace Engine
