/*
 * Gets a text through the shared TextOfKey lookup, using this table's name and entry keys.
 */
#include "game/app/UiTextTable.h"

#include "game/app/TextKeyLookup.h"

std::string UiTextTable::GetText(UiTextKey key) {
    return TextOfKey("UiTextTable", TableName, EntryKeys, key);
}
