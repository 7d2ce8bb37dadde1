/*
 * Checks the battle's phase machine twice over: its step rule against a full table, and whole runs
 * on a bench that records published steps and logged errors. A setter asks for a step; if the step
 * is allowed, the counters and the phase change and subscribers are told, and if not, an error is
 * logged and nothing moves. The runs work on a single model, so each step starts where the one
 * before ended, and changing one row or setter shifts all that follow. Further tests fix what
 * subscribers see during a step, also when a handler steps again, and after the model is disposed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_shared/BattlePhaseModel.h"
#include "support/BattleBench.h"

namespace {

using P = BattlePhase;

// The left name is turned into a std::string so that the rest of the chain is string
// concatenation. The tests below compare this text literally.
std::string StepText(P from, P to) {
    return std::string(BattlePhaseName(from)) + " -> " + BattlePhaseName(to);
}

// Area 1, stage 1 and wave 1 with no game over counts as the first battle; the restored runs
// further down, in area 2, do not.
TEST(BattlePhaseModelTest, AFreshModelStandsAtTheFirstBattle) {
    BattlePhaseModel model;
    EXPECT_EQ(model.CurrentPhase(), P::Initializing);
    EXPECT_EQ(model.AreaId(), 1);
    EXPECT_EQ(model.StageId(), 1);
    EXPECT_EQ(model.WaveNo(), 1);
    EXPECT_EQ(model.GameOverCount(), 0);
    EXPECT_EQ(model.AutoReviveCount(), 0);
    EXPECT_TRUE(model.IsFirstBattle());
}

// Rows: from; columns: to, in the enumeration's order. x: the flow takes that step.
//                       I  BP WM Ba EA WE CP WR SC CM NS GO
const char* const kAllowedSteps[kBattlePhaseCount] = {
    /* Initializing  */ "-  x  -  -  -  -  -  -  -  -  -  x",
    /* BattlePrepare */ "-  x  x  -  -  -  -  -  x  -  -  x",
    /* WaveMoving    */ "-  -  x  x  -  -  -  -  -  -  -  x",
    /* Battling      */ "-  -  -  x  x  -  -  -  -  -  -  x",
    /* EnemyAllDead  */ "-  -  -  -  x  x  -  -  -  -  -  x",
    /* WaveEnd       */ "-  -  -  -  -  -  x  -  -  -  -  x",
    /* CardPickup    */ "-  -  -  -  -  -  x  x  -  -  -  x",
    /* WaveRebuild   */ "-  -  x  -  -  -  -  x  x  -  -  x",
    /* StageClear    */ "-  -  -  -  -  -  -  -  x  x  -  x",
    /* CardMerge     */ "-  -  -  -  -  -  -  -  -  x  x  x",
    /* NextStage     */ "-  -  -  -  -  -  -  -  -  -  x  x",
    /* GameOver      */ "-  -  -  x  -  -  -  -  -  -  -  x",
};

// Compares all 12 x 12 pairs. The row labels in the table are only comments, so the rows
// themselves must keep the order of the enumeration. GameOver can be reached from every phase, and
// most phases may repeat, but WaveEnd may not.
TEST(BattlePhaseModelTest, OnlyTheFlowsStepsAreAllowed) {
    for (int from = 0; from < kBattlePhaseCount; ++from) {
        const std::string row = kAllowedSteps[from];
        for (int to = 0; to < kBattlePhaseCount; ++to) {
            // A cell is one character followed by two spaces, so column n starts at n * 3:
            // WaveMoving, number 2, is read at index 6 and GameOver, number 11, at index 33. A row
            // with other spacing would be read in the wrong places.
            const bool expected = row[static_cast<size_t>(to) * 3] == 'x';
            EXPECT_EQ(BattlePhaseModel::IsAllowedStep(static_cast<P>(from), static_cast<P>(to)), expected)
                << StepText(static_cast<P>(from), static_cast<P>(to));
        }
    }
    // GameOver is open to every real phase, so this refusal can only come from 12 lying one past
    // the last of them.
    EXPECT_FALSE(BattlePhaseModel::IsAllowedStep(static_cast<P>(12), P::GameOver)) << "not a phase";
    EXPECT_FALSE(BattlePhaseModel::IsAllowedStep(P::Battling, static_cast<P>(-1))) << "not a phase";
}

// Adds nothing to the bench but a suite name of its own: GoogleTest doesn't let TEST and TEST_F
// share one suite, and BattlePhaseModelTest is already used by the plain tests.
class BattlePhaseBenchTest : public Testing::BattleBench {};

// One step of the walk with the state expected after it. The name in step is more than a label:
// the refusal message is searched for it, so it must spell the setter as the model logs it. For a
// refused step, phase, wave and revives repeat the row before.
struct WalkRow {
    const char* step;
    void (BattlePhaseModel::*setter)();
    P phase;  // after the step
    int wave;
    int revives;
    bool applied;
};

// A run through two waves, a game over and its revive, and a stage clear, with the steps the flow never takes
// tried on the way. Each row: the step, then the phase and counters after it.
const WalkRow kWalk[] = {
    {"SetBattling", &BattlePhaseModel::SetBattling, P::Initializing, 3, 0, false},
    {"SetBattlePrepare", &BattlePhaseModel::SetBattlePrepare, P::BattlePrepare, 3, 0, true},
    {"SetBattlePrepare", &BattlePhaseModel::SetBattlePrepare, P::BattlePrepare, 3, 0, true},  // a repeat
    {"SetWaveMoving", &BattlePhaseModel::SetWaveMoving, P::WaveMoving, 3, 0, true},
    {"EndWave", &BattlePhaseModel::EndWave, P::WaveMoving, 3, 0, false},
    {"SetBattling", &BattlePhaseModel::SetBattling, P::Battling, 3, 0, true},
    {"SetBattling", &BattlePhaseModel::SetBattling, P::Battling, 3, 0, true},
    {"AutoRevive", &BattlePhaseModel::AutoRevive, P::Battling, 3, 0, false},
    {"SetCardPickup", &BattlePhaseModel::SetCardPickup, P::Battling, 3, 0, false},
    {"SetEnemyAllDead", &BattlePhaseModel::SetEnemyAllDead, P::EnemyAllDead, 3, 0, true},
    {"EndWave", &BattlePhaseModel::EndWave, P::WaveEnd, 4, 0, true},
    {"EndWave", &BattlePhaseModel::EndWave, P::WaveEnd, 4, 0, false},  // no wave is skipped
    {"SetCardPickup", &BattlePhaseModel::SetCardPickup, P::CardPickup, 4, 0, true},
    {"SetWaveMoving", &BattlePhaseModel::SetWaveMoving, P::CardPickup, 4, 0, false},
    {"SetWaveRebuild", &BattlePhaseModel::SetWaveRebuild, P::WaveRebuild, 4, 0, true},
    {"SetWaveMoving", &BattlePhaseModel::SetWaveMoving, P::WaveMoving, 4, 0, true},
    {"SetBattling", &BattlePhaseModel::SetBattling, P::Battling, 4, 0, true},
    {"SetGameOver", &BattlePhaseModel::SetGameOver, P::GameOver, 4, 0, true},
    {"SetEnemyAllDead", &BattlePhaseModel::SetEnemyAllDead, P::GameOver, 4, 0, false},
    {"AutoRevive", &BattlePhaseModel::AutoRevive, P::Battling, 4, 1, true},
    {"SetEnemyAllDead", &BattlePhaseModel::SetEnemyAllDead, P::EnemyAllDead, 4, 1, true},
    {"EndWave", &BattlePhaseModel::EndWave, P::WaveEnd, 5, 1, true},
    {"SetCardPickup", &BattlePhaseModel::SetCardPickup, P::CardPickup, 5, 1, true},
    {"SetWaveRebuild", &BattlePhaseModel::SetWaveRebuild, P::WaveRebuild, 5, 1, true},
    {"SetStageClear", &BattlePhaseModel::SetStageClear, P::StageClear, 5, 1, true},
    {"SetNextStage", &BattlePhaseModel::SetNextStage, P::StageClear, 5, 1, false},
    {"SetCardMerge", &BattlePhaseModel::SetCardMerge, P::CardMerge, 5, 1, true},
    {"SetNextStage", &BattlePhaseModel::SetNextStage, P::NextStage, 5, 1, true},
    {"SetBattlePrepare", &BattlePhaseModel::SetBattlePrepare, P::NextStage, 5, 1, false},
    {"SetGameOver", &BattlePhaseModel::SetGameOver, P::GameOver, 5, 1, true},
    {"SetGameOver", &BattlePhaseModel::SetGameOver, P::GameOver, 5, 1, true},
};

// The run starts at wave 3, so the first EndWave gives 4, the refused second one leaves 4, and the
// next wave's gives 5. AutoRevive is refused in Battling although Battling to Battling is an
// allowed pair: it has a condition beyond the step table. The game over count stays at 1 through
// both SetGameOver rows, so this model doesn't raise it by itself.
TEST_F(BattlePhaseBenchTest, StepsAreAppliedOrRefusedWithTheCountersAfterEach) {
    Start({.area = 1, .stage = 2, .wave = 3, .gameOverCount = 1});
    ASSERT_FALSE(HasFatalFailure());
    BattlePhaseModel& model = PhaseModel();
    EXPECT_EQ(model.GameOverCount(), 1);
    int row = 0;
    for (const WalkRow& w : kWalk) {
        SCOPED_TRACE(std::to_string(row++) + ": " + w.step + " in " + BattlePhaseName(model.CurrentPhase()));
        // History and log grow over the whole walk, so their sizes are noted before the call and
        // only the difference is judged. The phase is noted as well, because the published step
        // and the refusal text both name the phase that was left.
        const P before = model.CurrentPhase();
        const size_t published = PhaseHistory().size();
        const int errors = log.Count(Engine::LogLevel::Error);
        (model.*w.setter)();
        EXPECT_EQ(model.CurrentPhase(), w.phase);
        EXPECT_EQ(model.WaveNo(), w.wave);
        EXPECT_EQ(model.AutoReviveCount(), w.revives);
        EXPECT_EQ(model.AreaId(), 1);
        EXPECT_EQ(model.StageId(), 2);
        EXPECT_EQ(model.GameOverCount(), 1);
        if (w.applied) {
            // ASSERT, because the back() calls below need an entry and would otherwise look at the
            // step before.
            ASSERT_EQ(PhaseHistory().size(), published + 1) << "every applied step is published, a repeat too";
            EXPECT_EQ(PhaseHistory().back().previous, before);
            EXPECT_EQ(PhaseHistory().back().next, w.phase);
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), errors);
        } else {
            EXPECT_EQ(PhaseHistory().size(), published) << "a refused step publishes nothing";
            // Exactly one error for each refusal, and none for an applied step.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), errors + 1);
            EXPECT_TRUE(
                log.Contains(Engine::LogLevel::Error, std::string(w.step) + " refused in " + BattlePhaseName(before)));
        }
    }
}

// Restoring puts the saved numbers in place but leaves the phase at Initializing, so a continued
// run enters the flow at the same point as a new one.
TEST_F(BattlePhaseBenchTest, TheSavedRunIsRestoredWithoutAStep) {
    Start({.area = 2, .stage = 1, .wave = 1, .gameOverCount = 3, .autoReviveCount = 1});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PhaseModel().AreaId(), 2);
    EXPECT_EQ(PhaseModel().GameOverCount(), 3);
    EXPECT_EQ(PhaseModel().AutoReviveCount(), 1);
    EXPECT_FALSE(PhaseModel().IsFirstBattle());
    EXPECT_EQ(Phase(), P::Initializing);

    // Called again on a running model, with stage 3 and wave 4 in second and third place.
    PhaseModel().Setup(2, 3, 4, 1, 0);
    // Frames pass before the history is looked at, so a step published late would show up too.
    Step(10);
    EXPECT_TRUE(PhaseHistory().empty()) << "Setup publishes nothing";
    EXPECT_EQ(PhaseModel().StageId(), 3);
    EXPECT_EQ(PhaseModel().WaveNo(), 4);
    EXPECT_FALSE(PhaseModel().IsFirstBattle());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(BattlePhaseBenchTest, CountersAreRaisedBeforeTheirStepIsHeard) {
    Start({.wave = 3});
    ASSERT_FALSE(HasFatalFailure());
    BattlePhaseModel& model = PhaseModel();
    std::vector<std::string> heard;
    // The counters are read inside the handler, so each text holds what a subscriber sees at that
    // very moment: wave 4 already on the step into WaveEnd, and revive 1 already on the step back
    // to Battling.
    auto subscription = model.PhaseChanged().Subscribe([&](const BattlePhaseChange& c) {
        heard.push_back(StepText(c.Previous, c.Current) + " wave " + std::to_string(model.WaveNo()) + " revives " +
                        std::to_string(model.AutoReviveCount()));
    });
    for (auto setter : {&BattlePhaseModel::SetBattlePrepare, &BattlePhaseModel::SetWaveMoving,
                        &BattlePhaseModel::SetBattling, &BattlePhaseModel::SetEnemyAllDead, &BattlePhaseModel::EndWave,
                        &BattlePhaseModel::SetGameOver, &BattlePhaseModel::AutoRevive})
        (model.*setter)();
    // The handler writes to a local vector and the model belongs to the bench, so the subscription
    // must not outlast this test.
    subscription->Dispose();
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "Initializing -> BattlePrepare wave 3 revives 0",
                         "BattlePrepare -> WaveMoving wave 3 revives 0", "WaveMoving -> Battling wave 3 revives 0",
                         "Battling -> EnemyAllDead wave 3 revives 0", "EnemyAllDead -> WaveEnd wave 4 revives 0",
                         "WaveEnd -> GameOver wave 4 revives 0", "GameOver -> Battling wave 4 revives 1"}));
}

// A handler that steps again is served at once: the inner step reaches everyone before the outer one goes on.
TEST_F(BattlePhaseBenchTest, AHandlerThatStepsAgainIsHeardInsideTheOuterStep) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    BattlePhaseModel& model = PhaseModel();
    std::vector<std::string> heard;
    // The entry point's way: StageClear goes straight on to CardMerge; and here EnemyAllDead to WaveEnd.
    auto first = model.PhaseChanged().Subscribe([&](const BattlePhaseChange& c) {
        heard.push_back("first " + StepText(c.Previous, c.Current));
        if (c.Current == P::EnemyAllDead) model.EndWave();
        if (c.Current == P::StageClear) model.SetCardMerge();
    });
    // Shows what a later subscriber has to expect: it hears EnemyAllDead to WaveEnd first and
    // Battling to EnemyAllDead after it, while the model already stands at WaveEnd. Code that
    // needs the step in hand must take it from the change and not from CurrentPhase.
    auto second = model.PhaseChanged().Subscribe([&](const BattlePhaseChange& c) {
        heard.push_back("second " + StepText(c.Previous, c.Current) + " (now " + BattlePhaseName(model.CurrentPhase()) +
                        ")");
    });
    std::vector<P> values;
    // A property hands over its current value on subscribing, so this list begins with
    // Initializing, which the step history doesn't contain.
    auto property = model.Phase().Subscribe([&](const P& p) { values.push_back(p); });

    // EndWave and SetCardMerge are missing on purpose: the first handler takes those steps.
    // SetCardPickup is allowed only because SetEnemyAllDead returns with the model already at
    // WaveEnd.
    for (auto setter :
         {&BattlePhaseModel::SetBattlePrepare, &BattlePhaseModel::SetWaveMoving, &BattlePhaseModel::SetBattling,
          &BattlePhaseModel::SetEnemyAllDead, &BattlePhaseModel::SetCardPickup, &BattlePhaseModel::SetWaveRebuild,
          &BattlePhaseModel::SetStageClear})
        (model.*setter)();

    EXPECT_EQ(heard, (std::vector<std::string>{
                         "first Initializing -> BattlePrepare",
                         "second Initializing -> BattlePrepare (now BattlePrepare)",
                         "first BattlePrepare -> WaveMoving",
                         "second BattlePrepare -> WaveMoving (now WaveMoving)",
                         "first WaveMoving -> Battling",
                         "second WaveMoving -> Battling (now Battling)",
                         "first Battling -> EnemyAllDead",
                         "first EnemyAllDead -> WaveEnd",
                         "second EnemyAllDead -> WaveEnd (now WaveEnd)",
                         "second Battling -> EnemyAllDead (now WaveEnd)",
                         "first WaveEnd -> CardPickup",
                         "second WaveEnd -> CardPickup (now CardPickup)",
                         "first CardPickup -> WaveRebuild",
                         "second CardPickup -> WaveRebuild (now WaveRebuild)",
                         "first WaveRebuild -> StageClear",
                         "first StageClear -> CardMerge",
                         "second StageClear -> CardMerge (now CardMerge)",
                         "second WaveRebuild -> StageClear (now CardMerge)",
                     }));
    // The phase's own subscribers hear each value in order; the bench, subscribed before everyone, every step.
    EXPECT_EQ(values, (std::vector<P>{P::Initializing, P::BattlePrepare, P::WaveMoving, P::Battling, P::EnemyAllDead,
                                      P::WaveEnd, P::CardPickup, P::WaveRebuild, P::StageClear, P::CardMerge}));
    // The bench hears a step before the first handler can nest another into it, so its history
    // keeps the true order that the second handler loses.
    std::vector<P> steps;
    for (const Testing::PhaseStep& s : PhaseHistory()) steps.push_back(s.next);
    EXPECT_EQ(steps, (std::vector<P>{P::BattlePrepare, P::WaveMoving, P::Battling, P::EnemyAllDead, P::WaveEnd,
                                     P::CardPickup, P::WaveRebuild, P::StageClear, P::CardMerge}));
    // The handler's EndWave ran once, taking wave 1 to 2.
    EXPECT_EQ(model.WaveNo(), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST(BattlePhaseModelTest, ADisposedModelTellsNobody) {
    // Declared before the model, so errors are caught over the model's whole life.
    Engine::LogCapture log;
    BattlePhaseModel model;
    int steps = 0;
    bool completed = false;
    auto changes = model.PhaseChanged().Subscribe([&](const BattlePhaseChange&) { ++steps; });
    // The second callback is the completion call, which tells a subscriber that no more values
    // will come.
    auto phase = model.Phase().Subscribe([](const P&) {}, [&] { completed = true; });
    model.SetBattlePrepare();
    model.Dispose();
    // Disposing twice is allowed: it logs no error.
    model.Dispose();
    model.SetWaveMoving();
    // Only the step to BattlePrepare was counted; the one to WaveMoving came after the disposal.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(model.CurrentPhase(), P::WaveMoving) << "the value still moves; only the announcements stop";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
