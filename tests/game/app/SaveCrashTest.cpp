#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "engine/prefs/EncryptedPrefs.h"
#include "framework/core/PrefsStore.h"
#include "game/app/SaveDataService.h"
#include "support/GameFixture.h"

using BrelFramework::Fw::PrefsStore;

namespace {

// A child process saves the document in a loop and is killed with SIGKILL at a random moment; the next start must
// read the last document the child confirmed or the one it was writing, never a reset or damaged one.
// The child saves as the test asks: each save written before SaveSaveData returns, or handed to the store's writer
// thread (the child then counts a save as confirmed once its outcome came back).
class SaveCrashTest : public Testing::GameFixture, public ::testing::WithParamInterface<bool> {
protected:
    SaveCrashTest() : masters(LoadMasters()) {
        // Two hundred starts: the key derivation at its cheapest.
        Engine::EncryptedPrefs::SetNewStoreIterationsForTest(Engine::PrefsFile::MinIterations);
    }
    ~SaveCrashTest() override {
        Engine::EncryptedPrefs::SetNewStoreIterationsForTest(Engine::PrefsFile::DefaultIterations);
    }

    [[noreturn]] static void SaveForever(SaveDataService& service, int money, int reportFd) {
        for (;;) {
            ++money;
            service.GetCommonSaveData()->SetOwnMoney(money);
            if (service.SaveSaveData() && ::write(reportFd, &money, sizeof money) != sizeof money) ::_exit(3);
        }
    }

    [[noreturn]] static void SaveForeverInBackground(SaveDataService& service, int money, int reportFd) {
        PrefsStore::SetBackgroundSaves(true);
        std::map<uint64_t, int> asked;  // the money of each save on its way
        PrefsStore::SaveFinished().Add([&](const PrefsStore::SaveResult& result) {
            const auto written = asked.find(result.sequence);
            if (written == asked.end()) ::_exit(4);
            const int done = written->second;
            asked.erase(asked.begin(), std::next(written));
            if (result.saved && ::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(3);
        });
        for (;;) {
            ++money;
            service.GetCommonSaveData()->SetOwnMoney(money);
            if (service.SaveSaveData()) asked[PrefsStore::LastQueuedSave()] = money;
            PrefsStore::PollSaves();
        }
    }

    std::unique_ptr<MasterManager> masters;
};

TEST_P(SaveCrashTest, AStartAfterAKillReadsThePreviousOrTheNewDocument) {
    const bool background = GetParam();
    constexpr int kRuns = 200;
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int confirmed = 0;
    int lost = 0;
    int caughtMidSave = 0;  // the start read the document the child had not confirmed yet
    int fromBackup = 0;     // the kill fell between moving the file to its backup and renaming the new one in

    for (int run = 0; run <= kRuns; ++run) {
        // The next start, as the game makes it.
        PrefsStore::Reset();
        PrefsStore::Init();
        ASSERT_TRUE(PrefsStore::IsInitialized());
        SaveDataService service(masters.get());
        service.LoadSaveData();
        ASSERT_TRUE(service.IsLoaded());
        const int money = service.GetCommonSaveData()->OwnMoney();
        const Engine::PrefsStatus status = PrefsStore::Store().Status();
        if (run > 0) {
            const bool intact =
                (status == Engine::PrefsStatus::Loaded || status == Engine::PrefsStatus::RestoredFromBackup) &&
                PrefsStore::Store().KeptAside().empty() && SaveDataService::DamagedSaveDataKeys().empty() &&
                // In the background, the write under way may be of any save asked for after the confirmed one.
                (money == confirmed || money == confirmed + 1 || (background && money > confirmed));
            if (!intact) {
                ++lost;
                ADD_FAILURE() << "run " << run << ": status " << Engine::PrefsStatusText(status) << ", money " << money
                              << ", confirmed " << confirmed;
            }
            caughtMidSave += money == confirmed + 1;
            fromBackup += status == Engine::PrefsStatus::RestoredFromBackup;
        }
        if (run == kRuns) break;
        confirmed = money;

        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            if (background) SaveForeverInBackground(service, money, reports[1]);
            SaveForever(service, money, reports[1]);
        }
        ::close(reports[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int wstatus = 0;
        ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
        EXPECT_TRUE(WIFSIGNALED(wstatus)) << "the child ended on its own: " << wstatus;
        int value = 0;
        while (::read(reports[0], &value, sizeof value) == sizeof value) confirmed = value;
        ::close(reports[0]);
    }
    std::printf(
        "[ crash ] %d runs killed with SIGKILL; %d lost data; %d read the unconfirmed new document; %d "
        "restored from the backup; last money %d\n",
        kRuns, lost, caughtMidSave, fromBackup, confirmed);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(confirmed, 0) << "the children saved between the kills";
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveCrashTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InTheBackground" : "OnTheCallersThread"; });

}  // namespace
