/*
 * Checks how local notifications are sent, cancelled and replaced, using a simulated platform
 * service that records its channels, scheduled notifications and calls. Send returns the
 * platform's id as text and Cancel turns that text back into a number. The keyed scheduler keeps
 * such an id in the prefs store under a key, which lets a later call cancel the notification it
 * replaces. Fire times are worked out from the simulated local clock, and permission answers
 * arrive after a scripted number of frames.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/async/CancellationTokenSource.h"
#include "game/app/KeyedNotificationScheduler.h"
#include "game/app/LocalNotificationService.h"
#include "tests/game/app/NotificationFixture.h"

using BrelFramework::Fw::PrefsStore;
using Engine::DateTime;
using Engine::Sdk::NotificationPermissionStatus;
using namespace std::chrono_literals;

namespace {

class LocalNotificationServiceTest : public Testing::NotificationFixture {
protected:
    // Runs before each test, including those of the derived keyed suite, so "Main" is the first
    // channel everywhere in this suite.
    void SetUp() override {
        LocalNotificationService::RegisterChannel("Main", "Game", "News", NotificationImportance::Default);
    }
};

TEST_F(LocalNotificationServiceTest, ChannelHasNoGroupAndEveryOptionOff) {
    LocalNotificationService::RegisterChannel("Low", "Quiet", "Quiet news", NotificationImportance::Low);
    ASSERT_EQ(notifications->Channels().size(), 2u);
    // Index 1, because SetUp has already registered "Main" at index 0.
    const auto& c = notifications->Channels()[1];
    EXPECT_EQ(c.Id, "Low");
    EXPECT_EQ(c.Name, "Quiet");
    EXPECT_EQ(c.Description, "Quiet news");
    EXPECT_EQ(c.Importance, NotificationImportance::Low);
    EXPECT_EQ(c.Group, "");
    EXPECT_FALSE(c.CanBypassDnd || c.CanShowBadge || c.EnableLights || c.EnableVibration);
    EXPECT_TRUE(c.VibrationPattern.empty());
    EXPECT_EQ(c.LockScreenVisibility, 0);
}

TEST_F(LocalNotificationServiceTest, SendSchedulesAtLocalNowPlusTheDelayAndCancelReadsItsIdBack) {
    // 10:00 local (08:00 UTC + 2 h).
    ASSERT_EQ(DateTime::LocalNowTicks(), DateTime::FromParts(2025, 6, 2, 10, 0, 0));
    const std::string id = LocalNotificationService::Send("Title", "Body", 72h, "Main");
    ASSERT_EQ(notifications->Scheduled().size(), 1u);
    const auto& s = notifications->Scheduled()[0];
    EXPECT_EQ(id, std::to_string(s.Id));
    EXPECT_EQ(s.ChannelId, "Main");
    EXPECT_EQ(s.Notification.Title, "Title");
    EXPECT_EQ(s.Notification.Text, "Body");
    // FireTime is a UTC time point, so the local offset is added before comparing. 10:00 on 2 June
    // plus 72 hours is 10:00 local on 5 June, which is stored as 08:00 UTC.
    EXPECT_EQ(DateTime::FromTimePoint(s.Notification.FireTime) + LocalOffset, DateTime::FromParts(2025, 6, 5, 10));
    EXPECT_EQ(s.Notification.Group, "");
    EXPECT_EQ(s.Notification.RepeatIntervalSeconds, 0);

    LocalNotificationService::Cancel(id);
    EXPECT_TRUE(notifications->Scheduled().empty());
}

TEST_F(LocalNotificationServiceTest, CancelIgnoresTextsThatAreNotIds) {
    LocalNotificationService::Send("Title", "Body", 1h, "Main");
    // The whole text has to be a number that fits an int. "1x" must not be read as 1, which could
    // cancel some other notification, and 99999999999 is above the 32-bit maximum of 2147483647.
    for (const char* text : {"", "abc", "1x", "99999999999"}) LocalNotificationService::Cancel(text);
    EXPECT_EQ(notifications->CallLog().Count("Cancel"), 0);
    EXPECT_EQ(notifications->Scheduled().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, IconsApplyToNotificationsSentAfterSetIcons) {
    LocalNotificationService::Send("Before", "", 1h, "Main");
    // The icons are state of the service, not an argument of Send. They are copied into a
    // notification when it is sent, so the one already scheduled keeps its empty icons.
    LocalNotificationService::SetIcons("small", "large");
    LocalNotificationService::Send("After", "", 1h, "Main");
    ASSERT_EQ(notifications->Scheduled().size(), 2u);
    EXPECT_EQ(notifications->Scheduled()[0].Notification.SmallIcon, "");
    EXPECT_EQ(notifications->Scheduled()[0].Notification.LargeIcon, "");
    EXPECT_EQ(notifications->Scheduled()[1].Notification.SmallIcon, "small");
    EXPECT_EQ(notifications->Scheduled()[1].Notification.LargeIcon, "large");
}

TEST_F(LocalNotificationServiceTest, PermissionWaitEndsInTheFrameOfTheAnswerWhateverItIs) {
    // A refusal is asked again next time; a permission once given is not.
    for (auto answer : {NotificationPermissionStatus::Denied, NotificationPermissionStatus::Allowed}) {
        SCOPED_TRACE(Engine::Sdk::NotificationPermissionStatusName(answer));
        notifications->ScriptPermission(answer, {3, 0.0});
        Engine::Task<void> wait = LocalNotificationService::RequestPermissionAsync({});
        wait.Start();
        int frames = 0;
        // The limit of 10 frames keeps the loop finite if the answer never arrives.
        while (notifications->PermissionStatus() == NotificationPermissionStatus::RequestPending && frames < 10) {
            EXPECT_FALSE(wait.IsCompleted());
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 3);
        EXPECT_EQ(notifications->PermissionStatus(), answer);
        // A refusal ends the wait as a success too, so callers must read the answer from the
        // permission status and not from the task. No extra frame runs before this check, which
        // proves the wait ends in the frame of the answer.
        EXPECT_EQ(wait.Status(), Engine::TaskStatus::Succeeded);
    }
}

TEST_F(LocalNotificationServiceTest, CancellingThePermissionWaitFailsItWithCancellation) {
    notifications->ScriptPermission(NotificationPermissionStatus::Allowed, {100, 0.0});
    Engine::CancellationTokenSource cts;
    Engine::Task<void> wait = LocalNotificationService::RequestPermissionAsync(cts.Token());
    wait.Start();
    Frames(2);
    cts.Cancel();
    // The wait notices the ended token when it resumes in the next frame, long before the scripted
    // answer after 100 frames.
    Frames(1);
    EXPECT_EQ(wait.Status(), Engine::TaskStatus::Canceled);
}

class KeyedNotificationSchedulerTest : public LocalNotificationServiceTest {};

TEST_F(KeyedNotificationSchedulerTest, ScheduleReplacesTheNotificationStoredUnderItsKey) {
    // No entry yet: nothing to cancel.
    KeyedNotificationScheduler::Schedule("First", "1", 1h, "Key.A");
    EXPECT_EQ(notifications->CallLog().Count("Cancel"), 0);
    const auto* first = StoredUnder("Key.A");
    ASSERT_NE(first, nullptr);
    // The id is copied out because the notification behind the pointer is cancelled below.
    const int firstId = first->Id;
    EXPECT_EQ(first->ChannelId, KeyedNotificationScheduler::ChannelId);

    KeyedNotificationScheduler::Schedule("Other", "2", 2h, "Key.B");
    KeyedNotificationScheduler::Schedule("Second", "3", 3h, "Key.A");
    EXPECT_FALSE(IsScheduled(firstId));
    ASSERT_NE(StoredUnder("Key.A"), nullptr);
    EXPECT_EQ(StoredUnder("Key.A")->Notification.Title, "Second");
    // The delay is that of the second call, 3 hours or 180 minutes, with nothing carried over from
    // the first.
    EXPECT_DOUBLE_EQ(MinutesUntil(*StoredUnder("Key.A")), 180.0);
    ASSERT_NE(StoredUnder("Key.B"), nullptr);

    KeyedNotificationScheduler::CancelStored("Key.A");
    EXPECT_EQ(StoredUnder("Key.A"), nullptr);
    // A stored entry therefore doesn't prove that a notification is pending; its id may belong to
    // one already cancelled.
    EXPECT_TRUE(PrefsStore::HasKey("Key.A"));  // the entry stays
    EXPECT_NE(StoredUnder("Key.B"), nullptr);
}

TEST_F(KeyedNotificationSchedulerTest, ADamagedStoredIdNeverBlocksScheduling) {
    // This text can't be turned into an id, so there is nothing to cancel. Schedule goes on and
    // overwrites the entry with the new id, which is how StoredUnder can find it.
    PrefsStore::SetString("Key.A", "not an id");
    KeyedNotificationScheduler::Schedule("New", "", 1h, "Key.A");
    ASSERT_NE(StoredUnder("Key.A"), nullptr);
    EXPECT_EQ(StoredUnder("Key.A")->Notification.Title, "New");
}

}  // namespace
