#pragma once

#include <string>
#include <string_view>

#include "engine/text/Localization.h"

// Looks display texts up in the string tables of the selected locale (then the fallback locale). A missing
// table or entry gives a placeholder that shows the entry's name, so a gap is visible on screen, never empty.
class LocalizedText {
public:
    static constexpr std::string_view kMissingPrefix = "##";
    static constexpr std::string_view kMissingSuffix = "##";

    // True with the entry's text; false with the placeholder. Nothing is logged for a missing entry.
    static bool TryGet(std::string_view table, std::string_view entry, std::string& text);
    // The text TryGet gives, found or not.
    static std::string Get(std::string_view table, std::string_view entry);
    static std::string Placeholder(std::string_view entry);

    // Plural forms. A text that takes a count may have a second entry for the count 1, named after it with
    // kOneSuffix ("Rank_CoinDrop" and "Rank_CoinDrop_One"); English, the game's language, uses the other form for
    // every other count, 0 included.
    static constexpr std::string_view kOneSuffix = "_One";
    static bool IsOne(long long count) { return count == 1; }
    // The entry's form for `count`: its one-form when the count takes it and the table has it, else the entry.
    static std::string GetCounted(std::string_view table, std::string_view entry, long long count);
    // One of two texts the code holds, by the same rule.
    static std::string_view Plural(long long count, std::string_view one, std::string_view other) {
        return IsOne(count) ? one : other;
    }

    static const Engine::LocaleInfo& GetSelectedLocale();
    static const std::string& GetSelectedLocaleName();
};
