// The player is told when a save point of a running battle does not keep the progress, once per run of failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Text.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"
#include "game/app/SaveDataService.h"
#include "game/app/SavingFailureNotice.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/combat/IEnemyService.h"
#include "support/BattleBench.h"

namespace {

class SavingFailureNoticeTest : public Testing::BattleBench {
protected:
    // A folder where the store writes its next file makes every save fail, whoever runs the test.
    void BlockWrites(bool blocked) {
        const auto blocker = data.Path() / (std::string(BrelFramework::Fw::PrefsStore::FileName) + ".tmp");
        if (blocked)
            std::filesystem::create_directories(blocker / "in the way");
        else
            std::filesystem::remove_all(blocker);
    }
    static std::shared_ptr<SavingFailureNotice> Notice() {
        return Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SavingFailureNotice>();
    }
    static std::shared_ptr<SaveDataService> Saves() {
        return Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SaveDataService>();
    }
    static std::string Shown() {
        Engine::GameObject* notice = Notice()->Shown();
        if (!notice || !notice->ActiveInHierarchy()) return {};
        std::string all;
        for (const Engine::Text* text : notice->GetComponentsInChildren<Engine::Text>()) all += text->GetText() + "\n";
        return all;
    }
    // The wave's enemies all fall and the first card offered is taken: the flow saves as the next wave stands.
    bool ClearWave() {
        auto enemies = Resolve<IEnemyService>();
        auto pickup = Resolve<CardPickupModel>();
        if (!StepUntil([&] { return Phase() == BattlePhase::Battling; }, 900)) return false;
        return StepUntil(
            [&] {
                if (Phase() == BattlePhase::Battling) enemies->DamageAllEnemies(1000000);
                if (pickup->Visibility.Value() != CardPickupVisibility::Hide && !pickup->CandidateCardIds.empty()) {
                    pickup->NotifyPicked(0, {}, {1, 1, 1});
                    pickup->Hide();
                }
                return Phase() == BattlePhase::WaveMoving;
            },
            2400);
    }
};

TEST_F(SavingFailureNoticeTest, AFailedSavePointShowsTheNoticeOnceAndASuccessfulOneClearsIt) {
    Start({.stage = 2, .data = Testing::BattleData::Shipped, .battleScene = true});
    ASSERT_FALSE(HasFatalFailure());
    WaitForBattlePrepare();
    EXPECT_EQ(Shown(), "");

    BlockWrites(true);
    ASSERT_TRUE(ClearWave()) << Errors();
    const std::string shown = Shown();
    EXPECT_NE(shown.find("not being saved"), std::string::npos) << shown;
    EXPECT_NE(shown.find("savedata.dat.tmp"), std::string::npos) << "the reason\n" << shown;
    EXPECT_NE(shown.find("next save"), std::string::npos) << shown;

    // Further failures tell nothing new.
    Engine::GameObject* first = Notice()->Shown();
    EXPECT_FALSE(Saves()->SaveSaveData());
    EXPECT_EQ(Notice()->Shown(), first);
    Engine::Object::Destroy(first);  // the player plays on
    Step(1);
    EXPECT_FALSE(Saves()->SaveSaveData());
    EXPECT_EQ(Shown(), "") << "not again before a save succeeded";

    // A save that succeeds ends the run of failures: the next failure is told again.
    BlockWrites(false);
    ASSERT_TRUE(Saves()->SaveSaveData());
    BlockWrites(true);
    EXPECT_FALSE(Saves()->SaveSaveData());
    EXPECT_NE(Shown().find("not being saved"), std::string::npos);

    // The next save point writes what was held, and the notice goes.
    BlockWrites(false);
    ASSERT_TRUE(ClearWave()) << Errors();
    Step(1);
    EXPECT_EQ(Shown(), "") << "a save that succeeds clears it";
    EXPECT_EQ(BrelFramework::Fw::PrefsStore::LastSaveError(), "");
}

// As the game runs: saves are written off the frame's thread and each outcome comes back at the next frame.
TEST_F(SavingFailureNoticeTest, BackgroundWritesTellTheSameAtTheNextFrameOrWhenTheAppIsHidden) {
    using BrelFramework::Fw::PrefsStore;
    Start({.stage = 2, .data = Testing::BattleData::Shipped, .battleScene = true});
    ASSERT_FALSE(HasFatalFailure());
    WaitForBattlePrepare();
    ASSERT_NE(ApplicationManager::Instance(), nullptr);
    struct BackgroundSaves {
        BackgroundSaves() { PrefsStore::SetBackgroundSaves(true); }
        ~BackgroundSaves() { PrefsStore::SetBackgroundSaves(false); }
    } background;
    std::vector<PrefsStore::SaveResult> told;
    const int listener = PrefsStore::SaveFinished().Add([&](const PrefsStore::SaveResult& r) { told.push_back(r); });
    struct Unlisten {
        int id;
        ~Unlisten() { PrefsStore::SaveFinished().Remove(id); }
    } unlisten{listener};

    BlockWrites(true);
    ASSERT_TRUE(ClearWave()) << Errors();
    PrefsStore::Store().WaitForSaves();
    Step(1);
    const std::string shown = Shown();
    EXPECT_NE(shown.find("not being saved"), std::string::npos) << shown;
    EXPECT_NE(shown.find("savedata.dat.tmp"), std::string::npos) << "the reason\n" << shown;
    EXPECT_NE(PrefsStore::FirstSaveError().find("savedata.dat.tmp"), std::string::npos) << "for the run's end";

    // Further failures tell nothing new.
    Engine::GameObject* first = Notice()->Shown();
    EXPECT_TRUE(Saves()->SaveSaveData()) << "on its way";
    PrefsStore::Store().WaitForSaves();
    Step(1);
    EXPECT_EQ(Notice()->Shown(), first);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().sequence, PrefsStore::LastQueuedSave());
    EXPECT_FALSE(told.back().saved);

    // Hidden, the app may be killed before another frame: the write ends and is told at once.
    BlockWrites(false);
    ASSERT_TRUE(Saves()->SaveSaveData());
    Engine::Runtime::Current().NotifyApplicationPause(true);
    EXPECT_EQ(told.back().sequence, PrefsStore::LastQueuedSave());
    EXPECT_TRUE(told.back().saved) << told.back().error;
    EXPECT_EQ(Shown(), "") << "a save that succeeds clears it";
    EXPECT_EQ(PrefsStore::LastSaveError(), "");
    Engine::Runtime::Current().NotifyApplicationPause(false);

    // The next failure is told again.
    BlockWrites(true);
    EXPECT_TRUE(Saves()->SaveSaveData());
    PrefsStore::FlushSaves();
    EXPECT_NE(Shown().find("not being saved"), std::string::npos);
    BlockWrites(false);
}

}  // namespace
