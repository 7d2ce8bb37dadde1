#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/BossChallengeKeyModel.h"
#include "game/app/BossChallengeKeyRegenerator.h"
#include "game/app/KeyedNotificationScheduler.h"
#include "game/app/LocalNotificationService.h"
#include "game/app/SaveDataService.h"
#include "game/master/MasterManager.h"
#include "tests/game/app/NotificationFixture.h"

using Engine::DateTime;
using Engine::LogLevel;
using namespace std::chrono_literals;

namespace {

constexpr int kMax = 5;
constexpr int kInterval = 30;  // minutes

class BossChallengeKeyRegeneratorTest : public Testing::NotificationFixture {
protected:
    BossChallengeKeyRegeneratorTest() {
        WriteTexts("en", "English", {{"BossKeyMax_Title", "Keys full"}, {"BossKeyMax_Message", "Go fight a boss"}});
        // The comeback notifications register the game's channel at start-up.
        LocalNotificationService::RegisterChannel(KeyedNotificationScheduler::ChannelId, "Game", "",
                                                  NotificationImportance::Default);
    }
    ~BossChallengeKeyRegeneratorTest() override { Stop(); }

    void LoadData(int keyMax = kMax, int intervalMinutes = kInterval) {
        WriteAsset("master/BossChallengeSettingsMaster.json",
                   fmt::format(R"({{"Rows":[{{"ID":1,"KeyMaxCount":{},"KeyIntervalMinutes":{}}}]}})", keyMax,
                               intervalMinutes));
        masters = LoadMasters();
        saves = std::make_shared<SaveDataService>(masters.get());
        saves->LoadSaveData();
        ASSERT_TRUE(saves->IsLoaded());
    }
    void Save(int keys, int64_t lastTicks) {
        saves->GetCommonSaveData()->SetBossChallengeKey(keys);
        saves->GetCommonSaveData()->SetBossChallengeKeyLastTicks(lastTicks);
    }
    static int64_t MinutesAgo(double minutes) {
        return DateTime::LocalNowTicks() - static_cast<int64_t>(minutes * DateTime::TicksPerMinute);
    }

    // Builds the model and the regenerator as the root scope does and runs the start to its end.
    void Start() {
        model = std::make_shared<BossChallengeKeyModel>();
        regenerator = std::make_shared<BossChallengeKeyRegenerator>(model, saves, [this] { return masters.get(); });
        start = regenerator->StartAsync({});
        start.Start();
        host->RunUntil([&] { return start.IsCompleted(); }, 10);
        ASSERT_EQ(start.Status(), Engine::TaskStatus::Succeeded);
    }
    void Stop() {
        if (regenerator) regenerator->Dispose();
        if (model) model->Dispose();
        regenerator.reset();
        model.reset();
    }

    const Engine::Sdk::ScheduledNotification* KeysFull() const {
        return StoredUnder(BossChallengeKeyRegenerator::NotificationKey);
    }

    std::unique_ptr<MasterManager> masters;
    std::shared_ptr<SaveDataService> saves;
    std::shared_ptr<BossChallengeKeyModel> model;
    std::shared_ptr<BossChallengeKeyRegenerator> regenerator;
    Engine::Task<void> start;
};

// One step of simulated time: the clock moves, a key may be spent, two frames run; then the expectations.
struct KeyStep {
    double advanceMinutes;
    bool spend;
    int keys;
    int secondsToNextKey;
    double notificationInMinutes;  // -1: no keys-full notification pending
};

struct KeyCase {
    const char* name;
    bool freshSave;  // keys 0, last tick repaired to 2025-04-01
    int savedKeys;
    double lastTickMinutesAgo;  // negative: the clock was set back past it
    std::vector<KeyStep> steps;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyCases : public BossChallengeKeyRegeneratorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, KeysRegenerateOverSimulatedHours) {
    const KeyCase& c = GetParam();
    LoadData();
    if (!c.freshSave) Save(c.savedKeys, MinutesAgo(c.lastTickMinutesAgo));
    Start();
    int index = 0;
    for (const KeyStep& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        AdvanceMinutes(step.advanceMinutes);
        if (step.spend) model->AddKeyCount(-1);
        Frames(2);
        EXPECT_EQ(model->KeyCount.Value(), step.keys);
        EXPECT_EQ(model->IsKeysFull.Value(), step.keys == kMax);
        EXPECT_EQ(model->SecondsToNextKey.Value(), step.secondsToNextKey);
        EXPECT_EQ(saves->GetCommonSaveData()->BossChallengeKey(), step.keys);
        // At most one keys-full notification is ever pending.
        if (step.notificationInMinutes < 0) {
            EXPECT_EQ(KeysFull(), nullptr);
            EXPECT_TRUE(notifications->Scheduled().empty());
        } else {
            ASSERT_NE(KeysFull(), nullptr);
            EXPECT_DOUBLE_EQ(MinutesUntil(*KeysFull()), step.notificationInMinutes);
            EXPECT_EQ(notifications->Scheduled().size(), 1u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyCases,
    ::testing::Values(
        // 2 of 5 and 65 minutes away: 2 keys at once, the next 25 minutes later, and then full.
        KeyCase{"BelowMax", false, 2, 65, {{0, false, 4, 25 * 60, 25}, {24, false, 4, 60, 1}, {1, false, 5, -1, -1}}},
        KeyCase{"AtMax", false, 5, 600, {{0, false, 5, -1, -1}, {600, false, 5, -1, -1}}},
        // A key spent from a full stock starts a whole interval at the moment of spending.
        KeyCase{
            "SpentFromFull", false, 5, 600, {{0, true, 4, 30 * 60, 30}, {29, false, 4, 60, 1}, {1, false, 5, -1, -1}}},
        // Spent below the maximum: the time already counted is kept and the notification moves out.
        KeyCase{"SpentBelowMax",
                false,
                4,
                10,
                {{0, false, 4, 20 * 60, -1}, {0, true, 3, 20 * 60, 50}, {5, true, 2, 15 * 60, 75}}},
        KeyCase{"LongAbsenceFillsAFreshSave", true, 0, 0, {{0, false, 5, -1, -1}, {10, true, 4, 30 * 60, 30}}},
        // A saved last tick still to come counts from the start instead; a clock set back while the game runs
        // gives no key, and the countdown shows more than an interval until the clock catches up, while the
        // pending notification stays where it was.
        KeyCase{"ClockSetBack",
                false,
                2,
                -10,
                {{0, false, 2, 30 * 60, -1}, {40, false, 3, 20 * 60, 50}, {-45, false, 3, 35 * 60, 95}}},
        // Centuries ahead (an edited save): the keys still come, one interval after the start.
        KeyCase{"FarFutureLastTick", false, 2, -1.0e9, {{0, false, 2, 30 * 60, -1}, {30, false, 3, 30 * 60, 60}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(BossChallengeKeyRegeneratorTest, TheKeyClockAndTheNotificationIdSurviveARestart) {
    LoadData();
    Save(2, MinutesAgo(65));
    Start();
    Frames(1);
    ASSERT_EQ(model->KeyCount.Value(), 4);
    ASSERT_NE(KeysFull(), nullptr);
    EXPECT_EQ(KeysFull()->Notification.Title, "Keys full");
    EXPECT_EQ(KeysFull()->Notification.Text, "Go fight a boss");
    const int pending = KeysFull()->Id;
    // Where the next key is counted from: 5 minutes into the interval.
    EXPECT_EQ(saves->GetCommonSaveData()->BossChallengeKeyLastTicks(), MinutesAgo(5));
    // No save of anyone else's: the regenerator saved the keys and their clock itself.
    Stop();

    // The game ends; 25 minutes later it starts again from storage.
    ReopenPrefs();
    AdvanceMinutes(25);
    saves->LoadSaveData();
    Start();
    Frames(2);
    EXPECT_EQ(model->KeyCount.Value(), 5);
    EXPECT_FALSE(IsScheduled(pending));
    EXPECT_EQ(KeysFull(), nullptr);
}

TEST_F(BossChallengeKeyRegeneratorTest, WaitsForTheMasterDataAndTheSaveData) {
    LoadData();
    saves = std::make_shared<SaveDataService>(masters.get());  // not loaded yet
    const MasterManager* available = nullptr;
    model = std::make_shared<BossChallengeKeyModel>();
    regenerator = std::make_shared<BossChallengeKeyRegenerator>(model, saves, [&available] { return available; });
    start = regenerator->StartAsync({});
    start.Start();
    Frames(3);
    available = masters.get();
    Frames(3);
    EXPECT_FALSE(start.IsCompleted());
    // Until the regenerator has started the maximum is 0, which keeps every count at 0.
    model->SetKeyCount(3);
    EXPECT_EQ(model->KeyCount.Value(), 0);
    saves->LoadSaveData();
    Frames(3);
    EXPECT_EQ(start.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_EQ(model->MaxKeyCount.Value(), kMax);
}

TEST_F(BossChallengeKeyRegeneratorTest, SpendingWithNoKeysLeavesTheCountAtZero) {
    LoadData();
    Save(0, MinutesAgo(1));
    Start();
    model->AddKeyCount(-1);
    EXPECT_EQ(model->KeyCount.Value(), 0);
    Frames(1);
    EXPECT_EQ(model->KeyCount.Value(), 0);
}

class InvalidIntervals : public BossChallengeKeyRegeneratorTest, public ::testing::WithParamInterface<int> {};

TEST_P(InvalidIntervals, AreLoggedOnceAndRegenerateNothing) {
    LoadData(kMax, GetParam());
    Save(2, MinutesAgo(600));
    // A notification left by an earlier start with good settings.
    KeyedNotificationScheduler::Schedule("Keys full", "", 1h, BossChallengeKeyRegenerator::NotificationKey);
    const int stale = KeysFull()->Id;
    Start();
    for (int hour = 0; hour < 5; ++hour) {
        AdvanceMinutes(60);
        Frames(10);
    }
    EXPECT_EQ(model->KeyCount.Value(), 2);
    EXPECT_EQ(model->MaxKeyCount.Value(), kMax);

    // Spending still reaches the save data; there is no fill-up to announce.
    model->AddKeyCount(-1);
    Frames(2);
    EXPECT_EQ(model->KeyCount.Value(), 1);
    EXPECT_EQ(saves->GetCommonSaveData()->BossChallengeKey(), 1);
    EXPECT_FALSE(IsScheduled(stale));
    EXPECT_TRUE(notifications->Scheduled().empty());

    int errors = 0;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Error && e.message.find("KeyIntervalMinutes") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, InvalidIntervals, ::testing::Values(0, -30));

TEST_F(BossChallengeKeyRegeneratorTest, AMissingSettingsRowIsLoggedAndLeavesNoKeys) {
    WriteAsset("master/BossChallengeSettingsMaster.json", R"({"Rows":[]})");
    masters = LoadMasters();
    saves = std::make_shared<SaveDataService>(masters.get());
    saves->LoadSaveData();
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BossChallengeSettingsMaster"));
    Frames(5);
    EXPECT_EQ(model->MaxKeyCount.Value(), 0);
    EXPECT_EQ(model->KeyCount.Value(), 0);
}

}  // namespace
