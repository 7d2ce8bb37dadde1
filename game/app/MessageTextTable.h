#pragma once

#include <array>
#include <string>
#include <string_view>

// Notification texts; Count is the number of keys, not a key.
enum class MessageTextKey : int {
    BossKeyMax_Title = 0,
    BossKeyMax_Message = 1,
    Count = 2,
};

// Titles and messages of the local notifications: the keys-full notification, and the entries that the comeback
// notification rows name.
class MessageTextTable {
public:
    static constexpr std::string_view TableName = "PushNotification";
    // Entry keys by MessageTextKey.
    static constexpr std::array<std::string_view, static_cast<size_t>(MessageTextKey::Count)> EntryKeys{
        "BossKeyMax_Title", "BossKeyMax_Message"};

    static std::string GetText(MessageTextKey key);
    // The placeholder for an entry the table lacks.
    static std::string GetTextById(std::string_view entry);
    static bool TryGetTextById(std::string_view entry, std::string& text);
};
