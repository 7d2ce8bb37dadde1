#pragma once

#include <chrono>
#include <string>

// Keeps at most one notification per prefs key: the id of the scheduled one is stored under the key, so that the
// next schedule (in this run or a later one) can cancel it first.
class KeyedNotificationScheduler {
public:
    // The game's channel, registered at start-up by the comeback notifications.
    static constexpr const char* ChannelId = "Main";

    // Cancels the notification whose id is stored under the key, if any; the entry itself stays.
    static void CancelStored(const std::string& prefsKey);
    // Replaces the notification stored under the key by a new one due after `delay`. The store is not saved:
    // the caller saves.
    static void Schedule(const std::string& title, const std::string& text, std::chrono::seconds delay,
                         const std::string& prefsKey);
};
