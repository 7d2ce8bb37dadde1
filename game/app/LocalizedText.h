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

    static const Engine::LocaleInfo& GetSelectedLocale();
    static const std::string& GetSelectedLocaleName();
};
