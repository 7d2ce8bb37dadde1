/*
 * Resolves notification texts in one string table, from an enum key through EntryKeys or straight
 * from an entry name, leaving missing entries to LocalizedText.
 */
#include "game/app/MessageTextTable.h"

#include "game/services/LocalizedText.h"
#include "game/services/TextKeyLookup.h"

std::string MessageTextTable::GetText(MessageTextKey key) {
    return TextOfKey("MessageTextTable", TableName, EntryKeys, key);
}

std::string MessageTextTable::GetTextById(std::string_view entry) {
    return LocalizedText::Get(TableName, entry);
}

bool MessageTextTable::TryGetTextById(std::string_view entry, std::string& text) {
    return LocalizedText::TryGet(TableName, entry, text);
}
