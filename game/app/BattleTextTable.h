#pragma once

#include <array>
#include <string>
#include <string_view>

// Texts of the battle's card table; Count is the number of keys, not a key.
enum class BattleTextKey : int {
    HitCount = 0,
    Count = 1,
};

// The card texts: the battle's own keys, and the entries that card master rows name (names, explanations).
class BattleTextTable {
public:
    static constexpr std::string_view TableName = "CardTable";
    // Entry keys by BattleTextKey.
    static constexpr std::array<std::string_view, static_cast<size_t>(BattleTextKey::Count)> EntryKeys{"HitCount"};

    static std::string GetText(BattleTextKey key);
    static std::string GetTextByName(std::string_view entry);
    // The entry's plural form for `count` (LocalizedText::GetCounted).
    static std::string GetCountedTextByName(std::string_view entry, long long count);
    static std::string GetCountedText(BattleTextKey key, long long count);
};
