#include "game/app/BattleTextTable.h"

#include "game/app/LocalizedText.h"
#include "game/app/TextKeyLookup.h"

std::string BattleTextTable::GetText(BattleTextKey key) {
    return TextOfKey("BattleTextTable", TableName, EntryKeys, key);
}

std::string BattleTextTable::GetTextByName(std::string_view entry) {
    return LocalizedText::Get(TableName, entry);
}
