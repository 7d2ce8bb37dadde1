/*
 * Checks a key's number against the table's length before indexing with it, so only 0 to
 * entryCount - 1 reach the string table as an entry.
 */
#include "game/services/TextKeyLookup.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/LocalizedText.h"

std::string TextOfKeyIndex(std::string_view owner, std::string_view table, const std::string_view* entries,
                           size_t entryCount, int key) {
    if (key < 0 || static_cast<size_t>(key) >= entryCount) {
        Engine::Log::Error(fmt::format("{}: {} is not a text key", owner, key));
        return LocalizedText::Placeholder(std::to_string(key));
    }
    return LocalizedText::Get(table, entries[key]);
}
