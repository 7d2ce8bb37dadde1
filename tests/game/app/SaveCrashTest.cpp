#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
class SaveCrashTest : public Testing::GameFixture {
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

    std::unique_ptr<MasterManager> masters;
};

TEST_F(SaveCrashTest, AStartAfterAKillReadsThePreviousOrTheNewDocument) {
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
                (money == confirmed || money == confirmed + 1);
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

}  // namespace
