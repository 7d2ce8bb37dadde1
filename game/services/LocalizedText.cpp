/*
 * Turns a table and entry name into display text. The text lookups go through TryGet, which falls
 * back to Placeholder, so a caller gets a string to show whether or not the entry exists.
 */
#include "game/services/LocalizedText.h"

#include <optional>

bool LocalizedText::TryGet(std::string_view table, std::string_view entry, std::string& text) {
    if (std::optional<std::string> found = Engine::Localization::Current().Find(table, entry)) {
        text = std::move(*found);
        return true;
    }
    text = Placeholder(entry);
    return false;
}

std::string LocalizedText::Get(std::string_view table, std::string_view entry) {
    std::string text;
    TryGet(table, entry, text);
    return text;
}

std::string LocalizedText::GetCounted(std::string_view table, std::string_view entry, long long count) {
    std::string text;
    // For count 1, "Rank_CoinDrop" is first tried as "Rank_CoinDrop_One"; if that is missing, the
    // placeholder TryGet left in text is overwritten by the plain entry's lookup below.
    if (IsOne(count)) {
        std::string one(entry);
        one.append(kOneSuffix);
        if (TryGet(table, one, text)) return text;
    }
    TryGet(table, entry, text);
    return text;
}

std::string LocalizedText::Placeholder(std::string_view entry) {
    std::string text;
    text.reserve(kMissingPrefix.size() + entry.size() + kMissingSuffix.size());
    text.append(kMissingPrefix).append(entry).append(kMissingSuffix);
    return text;
}

const Engine::LocaleInfo& LocalizedText::GetSelectedLocale() {
    return Engine::Localization::Current().SelectedLocale();
}

const std::string& LocalizedText::GetSelectedLocaleName() {
    return GetSelectedLocale().DisplayName;
}
