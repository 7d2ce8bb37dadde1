/*
 * Plays enemies on a full battle bench, with tables written for the purpose so that hops, glides,
 * call-ins and lunges have known lengths. SpawnMoving brings in one enemy and notes its view,
 * WaitForFirstMove steps past the random start delay, and from there the tests count frames and
 * compare positions, states and events with the times in the rows. The fixture walks the phases up
 * to battling before any enemy is made. Further tests cover freezing, pausing and how long a death
 * takes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/EnemyPresenter.h"
#include "game/combat/EnemyView.h"
#include "support/BattleBench.h"

namespace {

// 301 hops three times, 302 glides for 3 s rolling each second, 303 stands and calls two 301s in, 304 glides
// without rolls. All attack at 100 percent.
// 301 hops three times, 302 glides for 3 s rolling each second, 303 stands and calls two 301s in, 304 glides
// without rolls. All attack at 100 percent.
const char* const kEnemies = R"({"Rows":[
 {"ID":301,"AssetLabel":"Enemy/Slime","Hp":50,"Power":7,"LongRangePower":0,"MovementType":0,"DirectAttackId":1,
  "LongRangeAttackId":0,"LongRangeAttackInterval":0,"LongRangeAttackPercent":0,"Scale":1,"MoveTime":0.5,
  "MoveInterval":0.5,"MoveCountMin":3,"MoveCountMax":4,"AttackInterval":1,"JumpHeight":40,"PosXRangeFront":0,
  "PosXRangeBack":1,"PosYRateFix":0,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":1,"SpawnEnemies":"",
  "SpawnEnemyIntervalMin":0,"SpawnEnemyIntervalMax":0,"SpawnEnemyEffectLabel":"Effect/Summon"},
 {"ID":302,"AssetLabel":"Enemy/Bat","Hp":50,"Power":3,"LongRangePower":2,"MovementType":1,"DirectAttackId":1,
  "LongRangeAttackId":2,"LongRangeAttackInterval":1,"LongRangeAttackPercent":100,"Scale":1,"MoveTime":3,
  "MoveInterval":0.5,"MoveCountMin":0,"MoveCountMax":0,"AttackInterval":1,"JumpHeight":0,"PosXRangeFront":0,
  "PosXRangeBack":1,"PosYRateFix":0,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":1,"SpawnEnemies":"",
  "SpawnEnemyIntervalMin":0,"SpawnEnemyIntervalMax":0,"SpawnEnemyEffectLabel":"Effect/Summon"},
 {"ID":303,"AssetLabel":"Enemy/Shaman","Hp":50,"Power":0,"LongRangePower":2,"MovementType":2,"DirectAttackId":0,
  "LongRangeAttackId":2,"LongRangeAttackInterval":1.5,"LongRangeAttackPercent":100,"Scale":1,"MoveTime":0,
  "MoveInterval":0,"MoveCountMin":0,"MoveCountMax":0,"AttackInterval":0,"JumpHeight":0,"PosXRangeFront":0,
  "PosXRangeBack":1,"PosYRateFix":0,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":1,"SpawnEnemies":"301:2",
  "SpawnEnemyIntervalMin":1,"SpawnEnemyIntervalMax":1,"SpawnEnemyEffectLabel":"Effect/Summon"},
 {"ID":304,"AssetLabel":"Enemy/Bat","Hp":50,"Power":3,"LongRangePower":2,"MovementType":1,"DirectAttackId":1,
  "LongRangeAttackId":2,"LongRangeAttackInterval":0,"LongRangeAttackPercent":100,"Scale":1,"MoveTime":3,
  "MoveInterval":0.5,"MoveCountMin":0,"MoveCountMax":0,"AttackInterval":1,"JumpHeight":0,"PosXRangeFront":0,
  "PosXRangeBack":1,"PosYRateFix":0,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":1,"SpawnEnemies":"",
  "SpawnEnemyIntervalMin":0,"SpawnEnemyIntervalMax":0,"SpawnEnemyEffectLabel":"Effect/Summon"}]})";

// Holds just the two attacks that the enemy rows refer to, ids 1 and 2.
constexpr const char* kAttacks = R"({"Rows":[{"ID":1,"AssetLabel":"EnemyAttack/Claw","MovementType":2},
 {"ID":2,"AssetLabel":"EnemyAttack/Arrow","MovementType":0}]})";

// The time one Step stands for, used to turn steps into seconds.
constexpr float kEnemyFrame = 1.0f / 60.0f;

class EnemyBehaviourTest : public Testing::BattleBench {
protected:
    void SetUp() override {
        Start({.tables = {{"EnemyMaster", kEnemies}, {"EnemyAttackMaster", kAttacks}}, .mainCanvas = true});
        ASSERT_FALSE(HasFatalFailure());
        service = Resolve<EnemyService>();
        // With 1000 HP the player easily outlives the lunges, which take 7 each.
        Resolve<PlayerModel>()->SetupHp(1000, 1000.0f);
        PhaseModel().SetBattlePrepare();
        PhaseModel().SetWaveMoving();
        PhaseModel().SetBattling();
    }

    // One enemy that starts moving at once; its view and the frames of its local positions from then on.
    std::shared_ptr<EnemyModel> SpawnMoving(int id) {
        // The text is an id and a count, so "301:1" asks for one enemy. GetResult afterwards
        // rethrows a failed spawn. The newest enemy and the newest view are taken as a pair, which
        // works because a single one is spawned at a time.
        Engine::Task<void> spawn = service->SpawnEnemiesAsync(std::to_string(id) + ":1", false, true, {});
        spawn.Start();
        EXPECT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 10));
        spawn.GetResult();
        auto enemy = service->LiveEnemies().back();
        view = Live<EnemyView>().back();
        return enemy;
    }
    Engine::Vector3 Local() const { return view->GetTransform()->LocalPosition(); }
    // startX is an offset from the start locator, so with the start at 300, startX 20 and the end
    // at -200 the way is 520. WaitForFirstMove has to run first, as it sets startX.
    float TravelDistance() const {
        const float end = Canvas()->GetLocator(LocatorKind::EnemyEnd)->LocalPosition().x;
        const float start = Canvas()->GetLocator(LocatorKind::EnemyStart)->LocalPosition().x;
        return std::fabs(end - (start + startX));
    }
    // Steps until the enemy has left its place (after its random start delay); false if it never does.
    bool WaitForFirstMove(int maxFrames = 150) {
        startX = Local().x;
        // The exact comparison works because an enemy at rest keeps the very same x. The default
        // 150 frames are 2.5 s, more than the longest start delay of 2 s.
        return StepUntil([&] { return Local().x != startX; }, maxFrames);
    }

    std::shared_ptr<EnemyService> service;
    EnemyView* view = nullptr;
    float startX = 0.0f;
};

TEST_F(EnemyBehaviourTest, AGroundEnemyHopsThreeEqualStepsThenLunges) {
    auto enemy = SpawnMoving(301);
    const float y0 = Local().y;
    ASSERT_TRUE(WaitForFirstMove());
    // MoveCountMin 3 and MoveCountMax 4 give three hops here, so the upper bound is not itself a
    // possible count.
    const float step = TravelDistance() / 3.0f;
    // Each hop: 0.5 s of movement with a sine of 40 units, then 0.5 s standing.
    struct Sample {
        float t;   // seconds since the first hop began
        float dx;  // in steps covered
        float dy;
    };
    // A hop and its pause make a cycle of 1 s, so 0.25, 1.25 and 2.25 are the middles of the hops,
    // at the top of the sine with half a step covered. The other times fall into the pauses, with
    // the height back to where it began.
    const Sample samples[] = {{0.25f, 0.5f, 40.0f}, {0.55f, 1.0f, 0.0f},  {0.95f, 1.0f, 0.0f}, {1.25f, 1.5f, 40.0f},
                              {1.55f, 2.0f, 0.0f},  {2.25f, 2.5f, 40.0f}, {2.55f, 3.0f, 0.0f}};
    float t = kEnemyFrame;  // the first moving frame is behind us
    for (const Sample& s : samples) {
        // The margin keeps rounding in the summed t from adding a step when the sample time has in
        // fact been reached.
        while (t + 1e-4f < s.t) {
            Step();
            t += kEnemyFrame;
        }
        // A hop lasts 30 frames, so one frame covers 3.3 percent of a step and the 7 percent
        // allows for about two.
        EXPECT_NEAR(startX - Local().x, s.dx * step, step * 0.07f) << "t " << s.t;
        EXPECT_NEAR(Local().y - y0, s.dy, 1.5f) << "t " << s.t;
    }
    EXPECT_TRUE(StepUntil([&] { return enemy->State().Value() == EnemyState::DirectAttack; }, 45));
}

TEST_F(EnemyBehaviourTest, ASkyEnemyGlidesInOneLineRollingOncePerInterval) {
    for (int id : {302, 304}) {
        SCOPED_TRACE(id);
        auto enemy = SpawnMoving(id);
        int rolls = 0;
        auto sub = enemy->LongRangeAttackRequested().Subscribe([&](Engine::Unit) { ++rolls; });
        const float y0 = Local().y;
        ASSERT_TRUE(WaitForFirstMove());
        Step(89);  // 1.5 s into the 3 s glide
        EXPECT_NEAR(startX - Local().x, TravelDistance() / 2.0f, TravelDistance() * 0.01f);
        EXPECT_EQ(Local().y, y0);
        EXPECT_EQ(rolls, id == 302 ? 1 : 0);
        ASSERT_TRUE(StepUntil([&] { return enemy->State().Value() == EnemyState::DirectAttack; }, 150));
        // Rolls at 1, 2 and 3 s, the last falling on the end of the glide. Enemy 304 has an
        // interval of 0, which means no rolls at all and not one in each frame.
        EXPECT_EQ(rolls, id == 302 ? 3 : 0);
        // Killed and given half a second to go, so the next round starts without it.
        enemy->ApplyEnemyDamage(AttackData(1000, SoundId::SE_WeaponHit));
        Step(30);
    }
}

TEST_F(EnemyBehaviourTest, AStandingEnemyCallsInAtItsIntervalAndHoldsFireUntilTheFirstCard) {
    CardLane().count = 0;
    auto caller = SpawnMoving(303);
    int rolls = 0;
    auto sub = caller->LongRangeAttackRequested().Subscribe([&](Engine::Unit) { ++rolls; });
    const Engine::Vector3 stand = Local();
    // The start delay is at most 2 s; the calls come 1 s apart after it.
    ASSERT_TRUE(StepUntil([&] { return service->SpawnedCount() == 2; }, 200));
    // The count includes the caller, so 2 marks the first call-in and 3 the second.
    const int firstCall = Engine::Time::FrameCount();
    EXPECT_EQ(service->LiveEnemies().back()->State().Value(), EnemyState::Move) << "a called-in enemy moves at once";
    ASSERT_TRUE(StepUntil([&] { return service->SpawnedCount() == 3; }, 120));
    EXPECT_NEAR(Engine::Time::FrameCount() - firstCall, 60, 1);
    // 200 frames are 3.3 s, long enough for three more calls at 1 s and two rolls at 1.5 s, so
    // their absence means something.
    Step(200);
    EXPECT_EQ(service->SpawnedCount(), 3) << "the list is spent";
    EXPECT_EQ(rolls, 0) << "no card has fired yet";
    EXPECT_EQ(Local(), stand);
    EXPECT_EQ(caller->State().Value(), EnemyState::Move);
    CardLane().count = 1;
    // 1.67 s, just over one long-range interval of 1.5 s, so at least one roll must come.
    Step(100);
    EXPECT_GE(rolls, 1);
}

TEST_F(EnemyBehaviourTest, AFreezeHoldsAHopForItsLengthOfCombatTimeAndPausesWithTheClock) {
    auto enemy = SpawnMoving(301);
    auto* presenterView = view;
    ASSERT_TRUE(WaitForFirstMove());
    // With the first moving frame this is 11 frames into a hop of 30, so the freeze catches the
    // enemy in the air.
    Step(10);
    // Power 1 out of 50 HP keeps the enemy alive; 500 is the freeze in milliseconds.
    enemy->ApplyEnemyDamage(AttackData(1, 1, 0, 0, 500, false, SoundId::SE_WeaponHit));
    EXPECT_EQ(presenterView->TimeScale(), 0.0f);
    const Engine::Vector3 held = Local();
    Engine::Animator* animator = presenterView->CharaAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Speed(), 0.0f);
    struct Phase {
        int frames;
        bool paused;
        bool moves;
        float speedAfter;
    };
    // 0.25 s frozen, 1 s paused (the freeze does not count down; resuming sets the animator going although the
    // enemy is still frozen), 0.25 s frozen, then the hop goes on.
    const Phase phases[] = {{15, false, false, 0}, {60, true, false, 1}, {14, false, false, 1}, {5, false, true, 1}};
    // The freeze lasts 30 unpaused frames. 15 and 14 make 29, so the enemy is still held, and the
    // next 5 go past the end; the 60 paused ones do not count.
    for (const Phase& p : phases) {
        if (p.paused) GameClocks::CombatClock().SetPaused(true);
        Step(p.frames);
        if (p.paused) {
            EXPECT_EQ(animator->Speed(), 0.0f);
            // Resumed before the checks below, so speedAfter is the speed once the pause is over.
            GameClocks::CombatClock().SetPaused(false);
        }
        EXPECT_EQ(Local() != held, p.moves) << p.frames << " frames";
        EXPECT_EQ(animator->Speed(), p.speedAfter) << p.frames << " frames";
    }
    EXPECT_EQ(presenterView->TimeScale(), 1.0f);
    EXPECT_EQ(enemy->FrozenTime().Value(), 0.0f);
}

TEST_F(EnemyBehaviourTest, ALungeHitsThePlayerOncePerAttackInterval) {
    auto enemy = SpawnMoving(301);
    auto player = Resolve<PlayerModel>();
    int lunges = 0;
    auto sub = enemy->DirectAttackRequested().Subscribe([&](Engine::Unit) { ++lunges; });
    ASSERT_TRUE(StepUntil([&] { return enemy->State().Value() == EnemyState::DirectAttack; }, 400));
    const Engine::Vector3 rest = Local();
    Step(9);  // 0.15 s: drawn back, away from the player
    EXPECT_GT(Local().x, rest.x);
    Step(14);  // 0.383 s: the hit came during the snap forward
    EXPECT_EQ(lunges, 1);
    ASSERT_TRUE(StepUntil([&] { return player->GetHp() < 1000.0f; }, 10)) << "the claw reached the player";
    // One hit of the row's Power 7; a second would leave 986.
    EXPECT_EQ(player->GetHp(), 993.0f);
    Step(5);
    EXPECT_EQ(Local(), rest);
    // The 1 s wait after the 0.45 s lunge, and 0.375 s into the next one.
    Step(60 + 30);
    EXPECT_EQ(lunges, 2);
    enemy->ApplyEnemyDamage(AttackData(1000, SoundId::SE_WeaponHit));
    Step(60);
    EXPECT_EQ(lunges, 2) << "death ends the loop";
}

TEST_F(EnemyBehaviourTest, DeathTakesAFifthOfASecondAndABossThreeMore) {
    struct Case {
        bool boss;
        // 0.2 s is 12 frames, and the boss's extra 3 s add 180, which makes 192.
        int frames;
    };
    for (const Case c : {Case{false, 12}, Case{true, 192}}) {
        SCOPED_TRACE(c.boss ? "boss" : "enemy");
        Engine::Task<void> spawn = service->SpawnEnemiesAsync(std::string("301:1"), c.boss, false, {});
        spawn.Start();
        ASSERT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 10));
        // This shared pointer keeps the model alive after its object is gone, so IsDead and
        // IsDisposed can still be asked. The raw view pointer is not used after the kill.
        auto enemy = service->LiveEnemies().back();
        EnemyView* v = Live<EnemyView>().back();
        Step(5);  // the boss material loads
        if (c.boss) {
            ASSERT_NE(v->BossMaterial(), nullptr) << Errors();
        }
        enemy->ApplyEnemyDamage(AttackData(1000, SoundId::SE_WeaponHit));
        const int killed = Engine::Time::FrameCount();
        ASSERT_TRUE(StepUntil([&] { return enemy->IsDead(); }, 300));
        EXPECT_NEAR(Engine::Time::FrameCount() - killed, c.frames, 2);
        Step(2);
        EXPECT_TRUE(enemy->IsDisposed()) << "the view's object went, and the presenter with it";
    }
}

}  // namespace
