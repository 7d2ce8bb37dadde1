#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/ILocalNotifications.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkDispatcher.h"

namespace Engine::Sdk {

struct LocalNotificationsSettings {
    // The schedule file in the data folder; kept across runs like the platform's own schedule.
    std::string FileName = "notifications.json";
    NotificationPermissionStatus PermissionAnswer = NotificationPermissionStatus::Allowed;
    SdkDelay PermissionDelay{1, 0.0};
    // The device's clock; tests set their own.
    std::function<std::chrono::system_clock::time_point()> Clock;
};

struct ScheduledNotification {
    int Id = 0;
    std::string ChannelId;
    LocalNotification Notification;
};

// Local notifications on the desktop and in tests: nothing pops up; the schedule is kept as JSON in the data
// folder and every change is logged. A notification whose time has come counts as shown (dropped instead when
// permission is missing or its channel's importance is None) at the next call or Refresh.
class LocalNotifications : public ILocalNotifications {
public:
    explicit LocalNotifications(LocalNotificationsSettings settings = {});

    void RegisterChannelGroup(const NotificationChannelGroup& group) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    std::shared_ptr<NotificationPermissionRequest> RequestPermission(
        std::function<void(NotificationPermissionStatus)> answered = {}) override;
    NotificationPermissionStatus PermissionStatus() const override { return _permission; }

    // ---- test driver
    void ScriptPermission(NotificationPermissionStatus answer, SdkDelay delay = {});
    void SetClock(std::function<std::chrono::system_clock::time_point()> clock) { _settings.Clock = std::move(clock); }
    // Moves notifications whose time has come to the shown list.
    void Refresh();
    const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }
    const std::vector<ScheduledNotification>& Shown() const { return _shown; }
    const std::vector<NotificationChannel>& Channels() const { return _channels; }
    const std::vector<NotificationChannelGroup>& Groups() const { return _groups; }
    // Where the schedule is kept; empty without a data folder.
    std::string FilePath() const;
    const SdkCallLog& CallLog() const { return _calls; }

private:
    std::chrono::system_clock::time_point Now() const;
    const NotificationChannel* FindChannel(const std::string& id) const;
    void Load();
    // A schedule file that could not be read nor kept aside: never written over.
    bool KeepAside(const std::string& path, const char* label, const std::string& why);
    void Save() const;

    LocalNotificationsSettings _settings;
    std::vector<NotificationChannelGroup> _groups;
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::vector<ScheduledNotification> _shown;
    NotificationPermissionStatus _permission = NotificationPermissionStatus::NotRequested;
    int _nextId = 1;
    std::string _fileBlocked;  // why the file must not be written, when it must not
    SdkCallLog _calls;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
