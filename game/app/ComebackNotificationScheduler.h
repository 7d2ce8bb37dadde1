#pragma once

#include <functional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"
#include "game/app/KeyedNotificationScheduler.h"

class MasterManager;

// After every start, replaces the notifications that invite the player back: one per comeback row, due its days
// from now, each under its own prefs key so that the next start cancels it first. A player who keeps coming back
// never sees them.
class ComebackNotificationScheduler : public Engine::IAsyncStartable, public Engine::IDisposable {
public:
    static constexpr const char* ChannelId = KeyedNotificationScheduler::ChannelId;
    static constexpr const char* ChannelName = "Game news";
    static constexpr const char* ChannelDescription = "Reminders to come back and news of your boss keys";
    static constexpr const char* SmallIcon = "icon_small";
    static constexpr const char* LargeIcon = "icon_large";
    // The prefs key of the comeback notification at a position (saved files depend on it: never change it).
    static std::string KeyOf(int position);

    // The master data once the application is initialised, none before.
    using MastersSource = std::function<const MasterManager*()>;

    // The application manager's masters.
    ComebackNotificationScheduler();
    // Tests give their own.
    explicit ComebackNotificationScheduler(MastersSource masters);

    // Waits for the prefs store and the master data, asks for permission (whatever the answer, it goes on),
    // registers the channel and the icons, then schedules the series.
    Engine::Task<void> StartAsync(Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    void ScheduleComebackNotifications(const MasterManager& masters);

    MastersSource _masters;
};
