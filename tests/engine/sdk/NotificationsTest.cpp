/*
 * Checks local notifications from scheduling to display, together with the JSON file that carries
 * them from one run to the next. Time is a field of the fixture: a test schedules against it,
 * moves it forward and calls Refresh, which takes due entries out of the schedule and shows those
 * that permission and channel allow. Permission requests are answered after a number of frames
 * instead. A new LocalNotifications on the same data folder stands for the next start of the game,
 * and the later tests give it damaged, unreadable or partly invalid files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/SdkFixture.h"
#include "support/FifoGuard.h"

using namespace Engine;
using namespace Engine::Sdk;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

namespace {

class NotificationsTest : public Testing::SdkFixture {
protected:
    // The clock reads the fixture's now on each call, so moving now forward also moves time for an
    // object that already exists.
    LocalNotificationsSettings Settings() {
        LocalNotificationsSettings s;
        s.Clock = [this] { return now; };
        return s;
    }
    // Parses the file as it is at this moment. A copy taken earlier does not follow later changes,
    // so read it again after each step.
    nlohmann::json File() const { return nlohmann::json::parse(ReadData("notifications.json")); }
    static long long Unix(Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    }
    LocalNotification Note(const std::string& title, std::chrono::seconds delay) const {
        LocalNotification n;
        n.Title = title;
        n.Text = title + " text";
        n.SmallIcon = "icon_small";
        n.FireTime = now + delay;
        return n;
    }

    // A whole number of seconds. The file stores fire times in seconds, so a time read back can be
    // compared for equality with the one that was set.
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1'700'000'000));
};

TEST_F(NotificationsTest, ScheduledNotificationIsKeptInTheFileAndCancelledByItsId) {
    LocalNotifications n(Settings());
    NotificationChannel channel;
    channel.Id = "game";
    channel.Name = "Game";
    channel.Description = "Come back";
    channel.Importance = NotificationImportance::Default;
    n.RegisterChannel(channel);

    const int a = n.Schedule(Note("Day 1", 24h), "game");
    const int b = n.Schedule(Note("Day 3", 72h), "game");
    EXPECT_NE(a, b);
    nlohmann::json file = File();
    ASSERT_EQ(file["scheduled"].size(), 2u);
    EXPECT_EQ(file["scheduled"][1]["id"], b);
    EXPECT_EQ(file["scheduled"][1]["title"], "Day 3");
    EXPECT_EQ(file["scheduled"][1]["channel"], "game");
    EXPECT_EQ(file["scheduled"][1]["smallIcon"], "icon_small");
    // 72 hours are 259,200 seconds, which makes the stored value 1,700,259,200.
    EXPECT_EQ(file["scheduled"][1]["fireTimeUnix"], Unix(now) + 72 * 3600);
    EXPECT_EQ(file["channels"][0]["importance"], 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Notification #" + std::to_string(b) + " scheduled"));

    n.Cancel(a);
    n.Cancel(9999);  // unknown: nothing
    file = File();
    ASSERT_EQ(file["scheduled"].size(), 1u);
    EXPECT_EQ(file["scheduled"][0]["id"], b);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "#" + std::to_string(a) + " cancelled"));
}

TEST_F(NotificationsTest, TheNextRunReadsTheScheduleAndKeepsIdsUnique) {
    int first = 0;
    {
        // The inner block ends this object before the next one starts. No save is called, so the
        // schedule must have reached the file by itself.
        LocalNotifications n(Settings());
        n.RegisterChannel(NotificationChannel{"game", "Game", "", ""});
        first = n.Schedule(Note("Keys full", 2h), "game");
    }
    LocalNotifications next(Settings());
    ASSERT_EQ(next.Scheduled().size(), 1u);
    EXPECT_EQ(next.Scheduled()[0].Notification.Title, "Keys full");
    EXPECT_EQ(next.Scheduled()[0].Notification.FireTime, now + 2h);
    ASSERT_EQ(next.Channels().size(), 1u);
    const int second = next.Schedule(Note("Again", 2h), "game");
    // The first id is still in use by the entry read from the file. Were it given out again,
    // Cancel(first) could not tell the two apart.
    EXPECT_NE(second, first);
    next.Cancel(first);
    ASSERT_EQ(next.Scheduled().size(), 1u);
    EXPECT_EQ(next.Scheduled()[0].Id, second);
}

TEST_F(NotificationsTest, DueNotificationIsShownAndCancelRemovesItToo) {
    LocalNotifications n(Settings());
    n.RegisterChannel(NotificationChannel{"game", "Game", "", ""});
    n.RegisterChannel(NotificationChannel{"quiet", "Quiet", "", "", NotificationImportance::None});
    n.RequestPermission();
    Frames(1);
    const int id = n.Schedule(Note("Soon", 60s), "game");
    // Due at the same moment as the other one. It must leave the schedule as well, but without
    // being shown.
    n.Schedule(Note("Muted", 60s), "quiet");
    now += 61s;
    // Moving the clock changes nothing by itself in this test; Refresh is the call that handles
    // entries whose time has come. Here 61 seconds have passed for a delay of 60.
    n.Refresh();
    EXPECT_TRUE(n.Scheduled().empty());
    ASSERT_EQ(n.Shown().size(), 1u) << "a channel of importance None shows nothing";
    EXPECT_EQ(n.Shown()[0].Id, id);
    EXPECT_EQ(File()["shown"].size(), 1u);
    // The same id stays valid after display, so Cancel also takes the notification out of the
    // shown list and out of the file.
    n.Cancel(id);
    EXPECT_TRUE(n.Shown().empty());
    EXPECT_TRUE(File()["shown"].empty());
}

TEST_F(NotificationsTest, PermissionRequestIsPendingUntilAnsweredAndARefusalDropsNotifications) {
    LocalNotifications n(Settings());
    n.RegisterChannel(NotificationChannel{"game", "Game", "", ""});
    n.ScriptPermission(NotificationPermissionStatus::Denied, SdkDelay{5, 0.0});
    std::optional<NotificationPermissionStatus> answered;
    int frame = 0;
    auto request = n.RequestPermission([&](NotificationPermissionStatus s) {
        answered = s;
        frame = Time::FrameCount();
    });
    // One frame short of the scripted delay of 5, so both the request and the SDK must still
    // report it as pending.
    Frames(4);
    EXPECT_EQ(request->Status(), NotificationPermissionStatus::RequestPending);
    EXPECT_EQ(n.PermissionStatus(), NotificationPermissionStatus::RequestPending);
    Frames(1);
    EXPECT_EQ(request->Status(), NotificationPermissionStatus::Denied);
    EXPECT_EQ(answered, NotificationPermissionStatus::Denied);
    EXPECT_EQ(frame, 5);

    // Scheduling still works after a refusal. The notification is dropped when it falls due: it
    // leaves the schedule and is not shown.
    n.Schedule(Note("Nobody sees this", 10s), "game");
    now += 11s;
    n.Refresh();
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_TRUE(n.Shown().empty());

    // Asked again after a plain refusal, the player may allow; a cancelled callback still updates the status.
    n.ScriptPermission(NotificationPermissionStatus::Allowed, SdkDelay{1, 0.0});
    bool called = false;
    auto again = n.RequestPermission([&](NotificationPermissionStatus) { called = true; });
    again->Cancel();
    Frames(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(again->Status(), NotificationPermissionStatus::Allowed);
    EXPECT_EQ(File()["permission"], "Allowed");
}

TEST_F(NotificationsTest, ASettledAnswerIsGivenAgainWithoutAsking) {
    LocalNotifications n(Settings());
    n.ScriptPermission(NotificationPermissionStatus::DeniedForGood, SdkDelay{1, 0.0});
    n.RequestPermission();
    Frames(1);
    // This answer must not be used. DeniedForGood is final, whereas a plain Denied can still turn
    // into Allowed when the player is asked again.
    n.ScriptPermission(NotificationPermissionStatus::Allowed, SdkDelay{1, 0.0});
    auto request = n.RequestPermission();
    Frames(1);
    EXPECT_EQ(request->Status(), NotificationPermissionStatus::DeniedForGood);
}

TEST_F(NotificationsTest, BrokenScheduleFileIsSetAsideAndGroupsAreKept) {
    WriteData("notifications.json", "{ broken");
    LocalNotifications n(Settings());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "notifications.json.broken."));
    // The group comes before the channel that names it, so that no warning about an unknown group
    // is logged.
    n.RegisterChannelGroup(NotificationChannelGroup{"g", "Group", "All of them"});
    NotificationChannel channel{"c", "C", "", "g"};
    n.RegisterChannel(channel);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "unknown group"));
    EXPECT_EQ(File()["groups"][0]["name"], "Group");
    EXPECT_EQ(File()["channels"][0]["group"], "g");
}

TEST_F(NotificationsTest, DamagedScheduleFilesAreEachKeptAndAnUnreadableOneIsNeverOverwritten) {
    // Each pass starts on a damaged file and ends at once. The second file set aside must not
    // replace the first, so the two need different names.
    for (const char* text : {"{ first", "{ second"}) {
        WriteData("notifications.json", text);
        LocalNotifications n(Settings());
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().starts_with("notifications.json.broken."))
            kept.push_back(ReadData(entry.path().filename().string()));
    // Directory iteration has no fixed order, so the texts are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{ first", "{ second"}));

    // A schedule that cannot be read (here a folder in its place) is moved aside before a new one is written.
    std::filesystem::remove_all(dataDir);
    // Also creates the data folder again. The "inside" folder serves as a mark by which the moved
    // folder is recognised with its content.
    std::filesystem::create_directories(dataDir / "notifications.json" / "inside");
    LocalNotifications n(Settings());
    n.RegisterChannel(NotificationChannel{"game", "Game", "", ""});
    n.Schedule(Note("x", 10s), "game");
    EXPECT_EQ(File()["scheduled"].size(), 1u);
    int keptFolders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().starts_with("notifications.json.unreadable."))
            keptFolders += std::filesystem::is_directory(entry.path() / "inside");
    EXPECT_EQ(keptFolders, 1);
}

TEST_F(NotificationsTest, AFifoInPlaceOfTheScheduleIsMovedAsideWithoutBlockingTheStart) {
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open in the constructor would hang the start. The construction therefore runs through
    // ReturnsPromptly.
    Testing::FifoGuard fifo(dataDir / "notifications.json");
    ASSERT_TRUE(fifo.Made());
    std::unique_ptr<LocalNotifications> n;
    ASSERT_TRUE(fifo.ReturnsPromptly([&] { n = std::make_unique<LocalNotifications>(Settings()); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FIFO")) << "the error names what is in the way";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "notifications.json.unreadable."));
    n->RegisterChannel(NotificationChannel{"game", "Game", "", ""});
    n->Schedule(Note("x", 10s), "game");
    EXPECT_EQ(File()["scheduled"].size(), 1u) << "a new schedule takes its place";
}

TEST_F(NotificationsTest, AnEntryWithANumberOutOfRangeIsLeftOutAndTheRestReads) {
    // An hour ahead, so the one valid entry is not yet due when the file is read.
    const long long later = Unix(now) + 3600;
    // Each bad value fails in its own way: 1e300 fits no integer, 9200000000000000000 seconds
    // overflow a clock with finer ticks, 1.5e9 is a floating-point number in JSON, -1 is a
    // negative interval, and 4294967296 is 2 to the power of 32, too large for a 32-bit id.
    WriteData("notifications.json", R"({"nextId": 1e300, "permission": "Allowed", "scheduled": [
        {"id": 4, "channel": "game", "title": "kept", "fireTimeUnix": )" +
                                        std::to_string(later) + R"(},
        {"id": 5, "fireTimeUnix": 9200000000000000000},
        {"id": 6, "fireTimeUnix": 1.5e9},
        {"id": 7, "fireTimeUnix": 10, "repeatIntervalSeconds": -1},
        {"id": 4294967296, "fireTimeUnix": 10}]})");
    LocalNotifications n(Settings());
    ASSERT_EQ(n.Scheduled().size(), 1u);
    EXPECT_EQ(n.Scheduled()[0].Notification.Title, "kept");
    EXPECT_EQ(log.Count(LogLevel::Error), 5) << "nextId and four entries";
    // The index is the position in the file, counted from 0 with the valid entry included, so
    // scheduled[1] is the entry with id 5.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scheduled[1] is left out: \"fireTimeUnix\""));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "notifications.json.broken"));
    // Ids go on after the highest kept one.
    EXPECT_EQ(n.Schedule(Note("next", 24h), "game"), 5);
}

TEST_F(NotificationsTest, WithoutADataFolderTheScheduleLivesInMemory) {
    // Must come before the object is built. With an empty path there is no file to read or write,
    // yet scheduling and cancelling work as before.
    Application::SetPersistentDataPath("");
    LocalNotifications n(Settings());
    n.RegisterChannel(NotificationChannel{"game", "Game", "", ""});
    const int id = n.Schedule(Note("x", 10s), "game");
    EXPECT_EQ(n.Scheduled().size(), 1u);
    n.Cancel(id);
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_TRUE(n.FilePath().empty());
}

}  // namespace
