/*
 * Fetches a screen text by handing its key to TextOfKey.
 */
#include "game/services/UiTextTable.h"

#include "game/services/TextKeyLookup.h"

std::string UiTextTable::GetText(UiTextKey key) {
    return TextOfKey("UiTextTable", TableName, EntryKeys, key);
}
