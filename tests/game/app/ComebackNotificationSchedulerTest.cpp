/*
 * Runs the comeback scheduler through whole starts of the game and looks at what it leaves behind
 * in the notification service, the prefs store and the log. A test writes comeback rows and text
 * rows as JSON, which reloads `masters`, and then calls Start, which builds a new scheduler that
 * reads `masters` through a callback. The scheduler is gone when Start returns, so a second start
 * can find the earlier notifications through the ids kept in the prefs store. The tests about
 * waiting and cancelling drive a scheduler by hand, because they have to step in halfway through
 * the run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "game/app/ComebackNotificationScheduler.h"
#include "game/app/LocalNotificationService.h"
#include "game/master/MasterManager.h"
#include "game/services/LocalizedText.h"
#include "tests/game/app/NotificationFixture.h"

using BrelFramework::Fw::PrefsStore;
using Engine::LogLevel;
using Engine::Sdk::NotificationPermissionStatus;

namespace {

class ComebackNotificationSchedulerTest : public Testing::NotificationFixture {
protected:
    ComebackNotificationSchedulerTest() {
        WriteTexts("en", "English",
                   {{"T1", "Come back"}, {"M1", "The slimes miss you"}, {"T2", "A card awaits"}, {"M2", "Merge it"}});
    }

    // Both arguments are the inside of a JSON array: objects separated by commas, or an empty text
    // for a table without rows. Calling it again replaces `masters`, so pointers into the earlier
    // master data must not be kept across a call.
    void WriteComebacks(const std::string& comebackRows, const std::string& textRows) {
        WriteAsset("master/PushComebackMaster.json", R"({"Rows":[)" + comebackRows + "]}");
        WriteAsset("master/PushComebackTextMaster.json", R"({"Rows":[)" + textRows + "]}");
        masters = LoadMasters();
    }

    // One start of the game: a fresh scheduler run to its end.
    Engine::TaskStatus Start(int maxFrames = 20) {
        ComebackNotificationScheduler scheduler([this] { return masters.get(); });
        Engine::CancellationTokenSource cts;
        Engine::Task<void> run = scheduler.StartAsync(cts.Token());
        run.Start();
        // RunUntil gives up after `maxFrames`, so a start that hangs makes the caller's status
        // check fail instead of blocking the test run.
        if (!host->RunUntil([&] { return run.IsCompleted(); }, maxFrames)) {
            // Ends the run before the scheduler goes.
            cts.Cancel();
            // Cancellation is seen when the run next resumes, which takes a frame. Without it the
            // run would still be suspended while the scheduler and the token source, both locals
            // here, are destroyed.
            Frames(1);
        }
        return run.Status();
    }

    static std::string Key(int i) { return ComebackNotificationScheduler::KeyOf(i); }

    // Two text rows for up to three comeback rows, so a test can't expect a separate text for each
    // notification.
    static constexpr const char* TwoTexts =
        R"({"ID":1,"TitleTextId":"T1","MessageTextId":"M1"},{"ID":2,"TitleTextId":"T2","MessageTextId":"M2"})";
    std::unique_ptr<MasterManager> masters;
};

TEST_F(ComebackNotificationSchedulerTest, NotificationsAreReplacedUnderTheirKeysAtEachStart) {
    WriteComebacks(R"({"ID":1,"ElapsedDays":1},{"ID":2,"ElapsedDays":3},{"ID":3,"ElapsedDays":7})", TwoTexts);
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);

    ASSERT_EQ(notifications->Channels().size(), 1u);
    EXPECT_EQ(notifications->Channels()[0].Id, "Main");
    EXPECT_EQ(notifications->Channels()[0].Importance, NotificationImportance::Default);
    // Which text row goes with which comeback row is left open. What must hold is that title and
    // message come from the same row: "Come back" with "Merge it" would not be found in the set.
    const std::set<std::pair<std::string, std::string>> pairs{{"Come back", "The slimes miss you"},
                                                              {"A card awaits", "Merge it"}};
    const int days[] = {1, 3, 7};
    std::vector<int> firstIds;
    for (int i = 0; i < 3; ++i) {
        // Keys count rows from 0 while the IDs in the master data start at 1, so Key(0) belongs to
        // the row with ID 1.
        const auto* s = StoredUnder(Key(i));
        ASSERT_NE(s, nullptr) << i;
        // ElapsedDays is turned into a delay from the moment of the start: 3 days are 3 * 24 * 60
        // = 4320 minutes.
        EXPECT_DOUBLE_EQ(MinutesUntil(*s), days[i] * 24.0 * 60.0);
        EXPECT_EQ(pairs.count({s->Notification.Title, s->Notification.Text}), 1u) << s->Notification.Title;
        EXPECT_EQ(s->ChannelId, "Main");
        EXPECT_EQ(s->Notification.SmallIcon, ComebackNotificationScheduler::SmallIcon);
        EXPECT_EQ(s->Notification.LargeIcon, ComebackNotificationScheduler::LargeIcon);
        firstIds.push_back(s->Id);
    }
    EXPECT_EQ(notifications->Scheduled().size(), 3u);

    // The ids reached storage, so the next start finds them.
    ReopenPrefs();
    // Moves the clock so that replaced notifications can be told from old ones. The first one, if
    // left alone, would now be 1440 - 90 = 1350 minutes away, but the new start counts a full 1440
    // again.
    AdvanceMinutes(90);
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);
    for (int id : firstIds) EXPECT_FALSE(IsScheduled(id)) << id;
    // Three and not six: each old notification was cancelled when its key was scheduled again.
    EXPECT_EQ(notifications->Scheduled().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto* s = StoredUnder(Key(i));
        ASSERT_NE(s, nullptr) << i;
        EXPECT_DOUBLE_EQ(MinutesUntil(*s), days[i] * 24.0 * 60.0);
    }
}

TEST_F(ComebackNotificationSchedulerTest, TextsComeInTheSelectedLanguage) {
    WriteTexts("fr", "Français", {{"T1", "Reviens"}, {"M1", "Les slimes t'attendent"}});
    WriteComebacks(R"({"ID":1,"ElapsedDays":2})", R"({"ID":1,"TitleTextId":"T1","MessageTextId":"M1"})");
    ASSERT_TRUE(Engine::Localization::Current().SelectLocale("fr"));
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);
    ASSERT_NE(StoredUnder(Key(0)), nullptr);
    EXPECT_EQ(StoredUnder(Key(0))->Notification.Title, "Reviens");
    EXPECT_EQ(StoredUnder(Key(0))->Notification.Text, "Les slimes t'attendent");

    // Texts are looked up during the start, so after a change of language the next start writes
    // the notification under the same key anew, now in English.
    ASSERT_TRUE(Engine::Localization::Current().SelectLocale("en"));
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);
    EXPECT_EQ(StoredUnder(Key(0))->Notification.Title, "Come back");
}

TEST_F(ComebackNotificationSchedulerTest, AMissingTextIdIsScheduledWithTheVisiblePlaceholder) {
    // Only the title's id is unknown. The message is looked up on its own and still comes out
    // translated.
    WriteComebacks(R"({"ID":1,"ElapsedDays":1})", R"({"ID":1,"TitleTextId":"Nowhere","MessageTextId":"M1"})");
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);
    ASSERT_NE(StoredUnder(Key(0)), nullptr);
    EXPECT_EQ(StoredUnder(Key(0))->Notification.Title, LocalizedText::Placeholder("Nowhere"));
    EXPECT_EQ(StoredUnder(Key(0))->Notification.Text, "The slimes miss you");
}

TEST_F(ComebackNotificationSchedulerTest, ComebackRowsWithoutTextRowsAreSkippedWithAnError) {
    WriteComebacks(R"({"ID":1,"ElapsedDays":1},{"ID":2,"ElapsedDays":3})", TwoTexts);
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);
    // The first start had texts and left two notifications. One id is kept to show that the second
    // start cancels them although it has nothing to put in their place.
    const int stale = StoredUnder(Key(0))->Id;

    WriteComebacks(R"({"ID":1,"ElapsedDays":1},{"ID":2,"ElapsedDays":3})", "");
    // Cleared so that the error found below must come from the second start.
    log.Clear();
    EXPECT_EQ(Start(), Engine::TaskStatus::Succeeded);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no rows"));
    EXPECT_TRUE(notifications->Scheduled().empty());
    EXPECT_FALSE(IsScheduled(stale));
}

TEST_F(ComebackNotificationSchedulerTest, NoComebackRowsScheduleNothingAndStillSaveTheStore) {
    WriteComebacks("", TwoTexts);
    // Set without an explicit save. The value can be read after ReopenPrefs because the start
    // saves the store even when it schedules nothing.
    PrefsStore::SetString("Pending", "set before the start");
    ASSERT_EQ(Start(), Engine::TaskStatus::Succeeded);
    EXPECT_TRUE(notifications->Scheduled().empty());
    EXPECT_EQ(notifications->CallLog().Count("Cancel"), 0);
    ReopenPrefs();
    EXPECT_EQ(PrefsStore::GetString("Pending"), "set before the start");
}

TEST_F(ComebackNotificationSchedulerTest, WaitsForThePrefsStoreAndTheMasterData) {
    WriteComebacks(R"({"ID":1,"ElapsedDays":1})", TwoTexts);
    PrefsStore::Reset();
    const MasterManager* available = nullptr;
    // The callback captures `available` by reference, so the scheduler sees the master data as
    // soon as the test sets the pointer.
    ComebackNotificationScheduler scheduler([&available] { return available; });
    Engine::Task<void> run = scheduler.StartAsync({});
    run.Start();
    Frames(5);
    available = masters.get();
    Frames(5);
    // For the first five frames both sources are missing, for the next five just the store. The
    // run needs both, and it must not ask the player for permission before it has them.
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(notifications->CallLog().Count("RequestPermission"), 0);
    PrefsStore::Init();
    host->RunUntil([&] { return run.IsCompleted(); }, 20);
    EXPECT_EQ(run.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_NE(StoredUnder(Key(0)), nullptr);
}

TEST_F(ComebackNotificationSchedulerTest, EndingTheTokenDuringThePermissionRequestSchedulesNothing) {
    WriteComebacks(R"({"ID":1,"ElapsedDays":1})", TwoTexts);
    // The answer is due after 100 frames, far beyond the few this test runs, so the cancellation
    // surely falls within the wait.
    notifications->ScriptPermission(NotificationPermissionStatus::Allowed, {100, 0.0});
    Engine::CancellationTokenSource cts;
    ComebackNotificationScheduler scheduler([this] { return masters.get(); });
    Engine::Task<void> run = scheduler.StartAsync(cts.Token());
    run.Start();
    Frames(5);
    EXPECT_EQ(notifications->CallLog().Count("RequestPermission"), 1);
    cts.Cancel();
    Frames(1);
    EXPECT_EQ(run.Status(), Engine::TaskStatus::Canceled);
    // The channel is registered after the permission wait, so an empty channel list shows that the
    // run stopped at the wait and did no later step.
    EXPECT_TRUE(notifications->Channels().empty());
    EXPECT_TRUE(notifications->Scheduled().empty());
}

}  // namespace
