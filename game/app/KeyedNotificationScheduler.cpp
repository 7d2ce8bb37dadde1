/*
 * Ties each prefs key to one notification by cancelling the stored id before sending a new one and
 * storing its id.
 */
#include "game/app/KeyedNotificationScheduler.h"

#include "framework/core/PrefsStore.h"
#include "game/app/LocalNotificationService.h"

using BrelFramework::Fw::PrefsStore;

void KeyedNotificationScheduler::CancelStored(const std::string& prefsKey) {
    if (!PrefsStore::HasKey(prefsKey)) return;
    LocalNotificationService::Cancel(PrefsStore::GetString(prefsKey).value_or(std::string()));
}

void KeyedNotificationScheduler::Schedule(const std::string& title, const std::string& text, std::chrono::seconds delay,
                                          const std::string& prefsKey) {
    // Has to come before SetString, which overwrites the old id that Cancel needs.
    CancelStored(prefsKey);
    const std::string id = LocalNotificationService::Send(title, text, delay, ChannelId);
    PrefsStore::SetString(prefsKey, id);
}
