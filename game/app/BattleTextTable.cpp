/*
 * Looks up card table texts by enum key or by entry name, with plural forms for counts.
 */
#include "game/app/BattleTextTable.h"

#include "game/services/LocalizedText.h"
#include "game/services/TextKeyLookup.h"

std::string BattleTextTable::GetText(BattleTextKey key) {
    return TextOfKey("BattleTextTable", TableName, EntryKeys, key);
}

std::string BattleTextTable::GetTextByName(std::string_view entry) {
    return LocalizedText::Get(TableName, entry);
}

std::string BattleTextTable::GetCountedTextByName(std::string_view entry, long long count) {
    return LocalizedText::GetCounted(TableName, entry, count);
}

std::string BattleTextTable::GetCountedText(BattleTextKey key, long long count) {
    const auto index = static_cast<size_t>(key);
    // Count (1) is already past the single entry, and a negative key turns into a huge index, so
    // both go to GetText.
    if (index >= EntryKeys.size()) return GetText(key);
    return GetCountedTextByName(EntryKeys[index], count);
}
