// Feeds arbitrary text to the notification schedule reader as the notifications.json of the data folder. What
// reads is written back, and the written file reads to the same schedule.
#include <cstddef>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/LocalNotifications.h"
#include "fuzz/FuzzSupport.h"

using namespace Engine;

VESSIN_FUZZ_INIT(NotificationScheduleFuzz) {
    Log::SetConsoleEnabled(false);
}

VESSIN_FUZZ_TARGET(NotificationScheduleFuzz) {
    Runtime runtime;
    Application::SetPersistentDataPath(Fuzz::ScratchFolder().string());
    const auto file = Fuzz::ScratchFolder() / "notifications.json";
    std::filesystem::remove(file.string() + ".broken");
    Fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    Sdk::LocalNotificationsSettings settings;
    // A fixed clock: what is due does not depend on when the input runs.
    settings.Clock = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); };
    Sdk::LocalNotifications first(settings);
    Sdk::NotificationChannelGroup group;
    group.Id = "fuzz";
    first.RegisterChannelGroup(group);  // writes the file
    Sdk::LocalNotifications again(settings);
    Fuzz::Check(again.Scheduled().size() == first.Scheduled().size());
    Fuzz::Check(again.Shown().size() == first.Shown().size());
    return 0;
}
