#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdk {

// Channel importance; the values are the platform's.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannelGroup {
    std::string Id;
    std::string Name;
    std::string Description;
};

// A channel; every option is off unless set.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Group;  // empty: none
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<long long> VibrationPattern;
    int LockScreenVisibility = 0;
};

// A notification to schedule. The fire time is an instant; it is shown in the device's local time.
struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::chrono::system_clock::time_point FireTime;
    std::string Group;
    int Number = 0;
    long long RepeatIntervalSeconds = 0;  // 0: fires once
};

enum class NotificationPermissionStatus {
    NotRequested,
    RequestPending,
    Allowed,
    Denied,
    DeniedForGood,  // the player asked not to be asked again
    BlockedForApp,  // notifications are switched off for the app in the system settings
};

const char* NotificationPermissionStatusName(NotificationPermissionStatus status);

// One permission request: its status reads RequestPending until the player (or the system) has answered.
class NotificationPermissionRequest {
public:
    NotificationPermissionStatus Status() const { return _status; }
    // The answer callback will not run; the request itself goes on.
    void Cancel() { _answered = nullptr; }

    // For implementations.
    explicit NotificationPermissionRequest(std::function<void(NotificationPermissionStatus)> answered)
        : _answered(std::move(answered)) {}
    void Answer(NotificationPermissionStatus status) {
        _status = status;
        if (auto fn = std::move(_answered)) fn(status);
    }

private:
    NotificationPermissionStatus _status = NotificationPermissionStatus::RequestPending;
    std::function<void(NotificationPermissionStatus)> _answered;
};

// The platform's local notifications.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on the channel and returns its id.
    virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
    // Drops a scheduled notification and removes a shown one; an unknown id does nothing.
    virtual void Cancel(int id) = 0;
    // Asks for permission to post notifications (the system prompt when it has to); `answered` runs on the main
    // thread once the request's status is no longer pending.
    virtual std::shared_ptr<NotificationPermissionRequest> RequestPermission(
        std::function<void(NotificationPermissionStatus)> answered = {}) = 0;
    virtual NotificationPermissionStatus PermissionStatus() const = 0;
};

}  // namespace Engine::Sdk
