#pragma once

#include <chrono>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/sdk/ILocalNotifications.h"

// Importance of a channel; the values are the platform's.
using NotificationImportance = Engine::Sdk::NotificationImportance;

// The game's one door to the platform's local notifications. A notification id travels as its decimal text, so
// that it can be kept in the prefs store.
class LocalNotificationService {
public:
    // A channel with no group and every other option off.
    static void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                                NotificationImportance importance);
    // Used for every notification sent afterwards.
    static void SetIcons(const std::string& smallIcon, const std::string& largeIcon);
    // Schedules one notification for the local time now plus `delay`; returns its id as text.
    static std::string Send(const std::string& title, const std::string& text, std::chrono::seconds delay,
                            const std::string& channelId);
    // Cancels (or removes, once shown) the notification of that id; a missing or non-numeric text does nothing.
    static void Cancel(const std::string& idText);
    // Completes once the player (or the system) has answered, whatever the answer.
    static Engine::Task<void> RequestPermissionAsync(Engine::CancellationToken ct);
};
