/*
 * Runs an EnemyService on a battle bench, with fake factories in place of enemy loading and
 * projectiles. Tests spawn from short "id:count" texts, defeat enemies through the models the
 * factory keeps in made, and read the outcome from the phase history, the money and token boxes,
 * the boss gauge or the recorded attack requests. The central rule is that the phase steps to
 * EnemyAllDead once as many enemies are defeated as were counted, and to WaveEnd once their deaths
 * are over as well. Coins and interrupted loads take frames, so those tests call Step before they
 * look.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/json/Json.h"
#include "game/combat/EnemyService.h"
#include "game/master/MasterLimits.h"
#include "support/BattleBench.h"
#include "tests/game/combat/EnemyTestDoubles.h"

namespace {

using Testing::BattleData;

// 101 walks and drops 3 coins, 102 stands and calls in, 103 is a boss-sized walker with a fixed height.
const char* const kServiceEnemies = R"({"Rows":[
 {"ID":101,"AssetLabel":"Enemy/A","Hp":20,"Power":5,"LongRangePower":0,"MovementType":0,"DirectAttackId":1,
  "LongRangeAttackId":0,"LongRangeAttackInterval":0,"LongRangeAttackPercent":0,"Scale":1,"MoveTime":0.5,
  "MoveInterval":0.5,"MoveCountMin":1,"MoveCountMax":1,"AttackInterval":1,"JumpHeight":0,"PosXRangeFront":0,
  "PosXRangeBack":0,"PosYRateFix":-1,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":3,"SpawnEnemies":"",
  "SpawnEnemyIntervalMin":0,"SpawnEnemyIntervalMax":0,"SpawnEnemyEffectLabel":""},
 {"ID":102,"AssetLabel":"Enemy/B","Hp":50,"Power":0,"LongRangePower":4,"MovementType":2,"DirectAttackId":0,
  "LongRangeAttackId":2,"LongRangeAttackInterval":0,"LongRangeAttackPercent":0,"Scale":1,"MoveTime":0,
  "MoveInterval":0,"MoveCountMin":0,"MoveCountMax":0,"AttackInterval":0,"JumpHeight":0,"PosXRangeFront":0,
  "PosXRangeBack":0,"PosYRateFix":-1,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":0,"SpawnEnemies":"101:2",
  "SpawnEnemyIntervalMin":0,"SpawnEnemyIntervalMax":0,"SpawnEnemyEffectLabel":""},
 {"ID":103,"AssetLabel":"Enemy/C","Hp":300,"Power":9,"LongRangePower":0,"MovementType":0,"DirectAttackId":1,
  "LongRangeAttackId":0,"LongRangeAttackInterval":0,"LongRangeAttackPercent":0,"Scale":2,"MoveTime":1,
  "MoveInterval":0.5,"MoveCountMin":1,"MoveCountMax":1,"AttackInterval":1,"JumpHeight":0,"PosXRangeFront":0,
  "PosXRangeBack":0,"PosYRateFix":0.5,"MoveXEasingType":0,"MoveYEasingType":0,"DropMoney":7,"SpawnEnemies":"",
  "SpawnEnemyIntervalMin":0,"SpawnEnemyIntervalMax":0,"SpawnEnemyEffectLabel":""}]})";

constexpr int kIntMax = std::numeric_limits<int>::max();

// The table above, with 104 dropping the most money the data may give and 105 the most an int holds.
std::string EnemiesWithRichDrops() {
    Engine::Json table = Engine::Json::parse(kServiceEnemies);
    // 104 and 105 are copies of the first row, 101, and differ from it in nothing but id and drop.
    // Appending them leaves Rows[0] in place for the next copy.
    for (const auto& [id, drop] : {std::pair{104, MasterLimits::MaxDropMoney}, std::pair{105, kIntMax}}) {
        Engine::Json row = table["Rows"][0];
        row["ID"] = id;
        row["DropMoney"] = drop;
        table["Rows"].push_back(row);
    }
    return table.dump();
}

// The member initialisers make the fakes before SetUp hands them to the service; they stay shared
// so that a test can steer them and read what they recorded. One service lives through a whole
// test, and its drop override carries over from round to round.
class EnemyServiceTest : public Testing::BattleBench {
protected:
    void SetUp() override {
        Start({.tables = {{"EnemyMaster", EnemiesWithRichDrops()}}});
        // A failed assertion inside Start returns from Start alone, so it is asked for here;
        // otherwise SetUp would go on with a bench that never came up.
        ASSERT_FALSE(HasFatalFailure());
        service = std::make_shared<EnemyService>(nullptr, factory, attacks, money, tokens, Resolve<BattlePhaseModel>(),
                                                 player, bossGauge);
        // The phase is walked in order to Battling, where a defeat can win the wave. history0 is
        // taken last, which keeps these steps out of what Steps counts.
        PhaseModel().SetBattlePrepare();
        PhaseModel().SetWaveMoving();
        PhaseModel().SetBattling();
        history0 = PhaseHistory().size();
    }
    void TearDown() override { service->Dispose(); }

    // How many times the phase stepped to `phase` since SetUp.
    int Steps(BattlePhase phase) const {
        int n = 0;
        for (size_t i = history0; i < PhaseHistory().size(); ++i) n += PhaseHistory()[i].next == phase;
        return n;
    }
    // Start runs the task until it first has to wait. With nothing marked slow in the factory it
    // is finished on return, which is why tests may call GetResult without a Step; that call also
    // rethrows a failed spawn.
    Engine::Task<void> Spawn(const char* text, bool isBoss = false, Engine::CancellationToken ct = {}) {
        Engine::Task<void> task = service->SpawnEnemiesAsync(std::string(text), isBoss, false, ct);
        task.Start();
        return task;
    }
    // 1e6 is far above the 300 hit points of the strongest row, so one hit is enough for any enemy
    // that can still be hurt.
    static void Kill(EnemyModel& enemy) { enemy.ApplyEnemyDamage(AttackData(1e6f, SoundId::SE_WeaponHit)); }

    std::shared_ptr<Testing::FakeEnemyFactory> factory = std::make_shared<Testing::FakeEnemyFactory>();
    std::shared_ptr<Testing::FakeEnemyAttackFactory> attacks = std::make_shared<Testing::FakeEnemyAttackFactory>();
    std::shared_ptr<MoneyModel> money = std::make_shared<MoneyModel>();
    std::shared_ptr<CardTokenModel> tokens = std::make_shared<CardTokenModel>();
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<BossHpGaugeModel> bossGauge = std::make_shared<BossHpGaugeModel>();
    std::shared_ptr<EnemyService> service;
    size_t history0 = 0;
};

TEST_F(EnemyServiceTest, AWaveIsWonAtTheLastDefeatAndEndsAtTheLastDeath) {
    Engine::Task<void> spawn = Spawn("101:2,103:1");
    ASSERT_TRUE(spawn.IsCompleted());
    spawn.GetResult();
    ASSERT_EQ(factory->made.size(), 3u);
    EXPECT_EQ(service->SpawnedCount(), 3);
    // Heights: the random ones ascend in list order, the fixed one is mid-lane.
    EXPECT_LE(factory->requests[0]->PositionYRate(), factory->requests[1]->PositionYRate());
    // The 0.5 is PosYRateFix of row 103; the -1 in row 101 leaves the height to chance.
    EXPECT_EQ(factory->requests[2]->PositionYRate(), 0.5f);

    struct Step {
        int enemy;
        bool kill;  // else its death presentation ends
        int allDead;
        int waveEnd;
    };
    // Enemy 2 is the last to be defeated, so its hit steps to EnemyAllDead while 1 and 2 are still
    // dying. Enemy 1 fell earlier but finishes dying last, and its end brings WaveEnd: the two
    // orders are independent.
    const Step steps[] = {{0, true, 0, 0}, {0, false, 0, 0}, {1, true, 0, 0},
                          {2, true, 1, 0}, {2, false, 1, 0}, {1, false, 1, 1}};
    for (const Step& s : steps) {
        EnemyModel& enemy = *factory->made[static_cast<size_t>(s.enemy)];
        if (s.kill)
            Kill(enemy);
        else
            enemy.SetDead();
        EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), s.allDead) << "enemy " << s.enemy << (s.kill ? " killed" : " dead");
        EXPECT_EQ(Steps(BattlePhase::WaveEnd), s.waveEnd) << "enemy " << s.enemy << (s.kill ? " killed" : " dead");
    }
    Kill(*factory->made[2]);  // a defeated enemy takes no further hit
    EXPECT_EQ(service->KilledCount(), 3);
}

TEST_F(EnemyServiceTest, ALastDefeatWhileTheKnightIsDownWinsTheWaveOnceTheReviveBringsTheFightBack) {
    Engine::Task<void> spawn = Spawn("101:1");
    ASSERT_TRUE(spawn.IsCompleted());
    spawn.GetResult();
    PhaseModel().SetGameOver();
    // This defeat is counted but can't step the phase during the game over, so the counts have to
    // be looked at again on the return to Battling. AutoRevive therefore leaves two steps behind
    // it, Battling and then EnemyAllDead.
    Kill(*factory->made[0]);
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 0) << "not during the game over";
    PhaseModel().AutoRevive();
    EXPECT_EQ(Steps(BattlePhase::Battling), 1);
    EXPECT_EQ(Phase(), BattlePhase::EnemyAllDead) << "the fight is back and already won";
    factory->made[0]->SetDead();
    EXPECT_EQ(Steps(BattlePhase::WaveEnd), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(EnemyServiceTest, AnEnemyDefeatedBeforeTheFightStartsIsNotSetMovingAndCountsOnce) {
    // A shot still flying from the wave before can fell an enemy of the next one during the walk; the fight then
    // starts while it dies (or in the frame it died). Set moving again, it took a second defeat and the wave was
    // won while another enemy still stood, and that one never reported its death.
    for (const bool deathOver : {false, true}) {
        SCOPED_TRACE(deathOver ? "dead, not yet gone" : "dying");
        service->ResetCounters();
        factory->made.clear();
        // Steps counts from SetUp on and would mix the two rounds; this starting point limits the
        // count to the current one.
        const size_t history = PhaseHistory().size();
        const auto steps = [&](BattlePhase phase) {
            int n = 0;
            for (size_t i = history; i < PhaseHistory().size(); ++i) n += PhaseHistory()[i].next == phase;
            return n;
        };
        Spawn("101:2").GetResult();
        ASSERT_EQ(factory->made.size(), 2u);
        EnemyModel& felled = *factory->made[0];
        EnemyModel& standing = *factory->made[1];
        Kill(felled);
        if (deathOver) felled.SetDead();
        service->StartMoveAll();
        EXPECT_EQ(felled.State().Value(), deathOver ? EnemyState::Dead : EnemyState::HpZero);
        EXPECT_EQ(standing.State().Value(), EnemyState::Move);
        // This hit must be ignored in both rounds. Were it counted, 2 defeats against 2 spawned
        // enemies would win the wave with one still standing.
        Kill(felled);
        EXPECT_EQ(service->KilledCount(), 1);
        EXPECT_EQ(steps(BattlePhase::EnemyAllDead), 0) << "one enemy still stands";
        Kill(standing);
        EXPECT_EQ(steps(BattlePhase::EnemyAllDead), 1);
        // With deathOver set, this enemy reported its death before the fight. Otherwise the report
        // is due here, as WaveEnd needs both deaths.
        if (!deathOver) felled.SetDead();
        standing.SetDead();
        EXPECT_EQ(steps(BattlePhase::WaveEnd), 1);
        // The next wave's fight.
        PhaseModel().SetCardPickup();
        PhaseModel().SetWaveRebuild();
        PhaseModel().SetWaveMoving();
        PhaseModel().SetBattling();
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(EnemyServiceTest, CalledInEnemiesCountTowardsTheWave) {
    Spawn("102:1").GetResult();
    auto caller = factory->made[0];
    service->SpawnEnemyAsync(101, false, true, nullptr, {}).Start().GetResult();
    service->SpawnEnemyAsync(101, false, true, nullptr, {}).Start().GetResult();
    EXPECT_EQ(service->SpawnedCount(), 3);
    EXPECT_EQ(factory->made[1]->State().Value(), EnemyState::Move) << "a called-in enemy moves at once";
    EXPECT_TRUE(factory->requests[1]->IsSpawn());
    // The caller and the two it called in make 3, so the second defeat leaves the wave at 2 of 3.
    Kill(*caller);
    Kill(*factory->made[1]);
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 0);
    Kill(*factory->made[2]);
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 1);
}

// A group spawn that ends early takes its missing enemies off the count, so the wave can still end.
TEST_F(EnemyServiceTest, ASpawnEndedEarlyLeavesAWaveThatCanEnd) {
    struct Case {
        const char* name;
        bool cancel;  // else the load of 103 fails
    };
    for (const Case c : {Case{"cancelled call-in", true}, Case{"failed load", false}}) {
        SCOPED_TRACE(c.name);
        service->ResetCounters();
        // Steps runs on over both rounds, so a round is measured as a rise above the counts at its
        // start.
        const int allDead0 = Steps(BattlePhase::EnemyAllDead);
        const int waveEnd0 = Steps(BattlePhase::WaveEnd);
        // The first round finds the phase at Battling from SetUp; the second finds it at WaveEnd
        // and has to walk it on to a new fight.
        if (Phase() == BattlePhase::WaveEnd) {
            PhaseModel().SetCardPickup();
            PhaseModel().SetWaveRebuild();
            PhaseModel().SetWaveMoving();
            PhaseModel().SetBattling();
        }
        factory->made.clear();
        factory->slow = {103};
        factory->failing = c.cancel ? std::set<int>{} : std::set<int>{103};
        // The cancelled round holds the load of 103 open, so that the token is what ends it. In
        // the other round the load may go on, and fails.
        factory->released = !c.cancel;
        Spawn("102:1").GetResult();
        auto caller = factory->made[0];
        Engine::CancellationTokenSource callerToken;
        Engine::Task<void> callIn = service->SpawnEnemyAsync(103, false, true, nullptr, callerToken.Token());
        callIn.Start();
        // A call-in is counted when it starts, not when its enemy is loaded: 1 + 1 = 2. The
        // caller's defeat below is then 1 of 2 and can't win the wave yet.
        EXPECT_EQ(service->SpawnedCount(), 2);
        Kill(*caller);
        if (c.cancel) callerToken.Cancel();  // the caller's defeat ends its calls
        Step(2);
        ASSERT_TRUE(callIn.IsCompleted());
        EXPECT_EQ(callIn.Status(), c.cancel ? Engine::TaskStatus::Canceled : Engine::TaskStatus::Faulted);
        EXPECT_ANY_THROW(callIn.GetResult());
        // With the missing enemy taken off, 1 defeat stands against 1 counted. Taking it off has
        // to win the wave by itself, because no further defeat will come to trigger it.
        EXPECT_EQ(service->SpawnedCount(), 1);
        EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), allDead0 + 1);
        caller->SetDead();
        EXPECT_EQ(Steps(BattlePhase::WaveEnd), waveEnd0 + 1);
    }
}

TEST_F(EnemyServiceTest, DefeatsDropCoinsOneUnitAtATime) {
    Spawn("101:1,102:1").GetResult();
    Kill(*factory->made[0]);
    EXPECT_EQ(money->GetValue(), 1) << "the first coin at once";
    // At 60 frames a second 3 steps are 0.05 s, past the second coin at 0.04 s; 2 more make about
    // 0.083 s, past the third at 0.08 s.
    Step(3);
    EXPECT_EQ(money->GetValue(), 2) << "the second 0.04 s later";
    Step(2);
    EXPECT_EQ(money->GetValue(), 3);
    EXPECT_EQ(money->PendingDropCount(), 3);
    Kill(*factory->made[1]);  // DropMoney 0
    Step(10);
    EXPECT_EQ(money->GetValue(), 3);
}

TEST_F(EnemyServiceTest, WithADropOverrideOnlyTheBossDropsTokens) {
    service->SetDropOverride(5);
    Spawn("103:1", true).GetResult();
    Spawn("101:1").GetResult();
    // The override replaces the rows' own drops: neither the 3 coins of 101 nor the 7 of the boss
    // reach the money box.
    Kill(*factory->made[1]);
    Kill(*factory->made[0]);
    Step(20);
    EXPECT_EQ(money->GetValue(), 0);
    EXPECT_EQ(tokens->GetValue(), 5);
    service->ResetCounters();
    Spawn("101:1").GetResult();
    Kill(*factory->made[2]);
    Step(20);
    EXPECT_EQ(tokens->GetValue(), 5) << "the override outlives the counters";
}

// A kill worth a fortune shows a bounded row of coins that carry all of it; data above the bound is held to it.
TEST_F(EnemyServiceTest, ARichKillDropsABoundedRowOfCoinsThatCountsItAll) {
    struct Case {
        const char* name;
        const char* enemies;
        int dropOverride;  // 0: money, else a boss challenge's reward in tokens
        int counted;
        const char* error;  // fragment of the error logged, or ""
    };
    // The money cases have to come first. The override is not taken back between rounds, so a
    // money case after a reward case would find it still set and pay no money.
    const Case cases[] = {
        {"money at the bound", "104:1", 0, MasterLimits::MaxDropMoney, ""},
        {"money above the bound", "105:1", 0, MasterLimits::MaxDropMoney, "EnemyMaster DropMoney"},
        {"reward at the bound", "103:1", MasterLimits::MaxBossChallengeReward, MasterLimits::MaxBossChallengeReward,
         ""},
        {"reward above the bound", "103:1", kIntMax, MasterLimits::MaxBossChallengeReward,
         "BossChallengeMaster Reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        money->SetValue(0);
        tokens->SetValue(0);
        if (c.dropOverride > 0) service->SetDropOverride(c.dropOverride);
        CounterBoxModel& box = c.dropOverride > 0 ? static_cast<CounterBoxModel&>(*tokens) : *money;
        int coins = 0;
        auto sub = box.Dropped().Subscribe([&](const CounterDrop&) { ++coins; });
        factory->made.clear();
        Spawn(c.enemies, c.dropOverride > 0).GetResult();
        Kill(*factory->made[0]);
        // Waits for the whole row: coins, times the seconds between them, times 60 frames, plus 10
        // frames to spare.
        Step(static_cast<int>(EnemyService::MaxCoinsPerKill * EnemyService::CoinDropInterval * 60.0f) + 10);
        EXPECT_EQ(coins, EnemyService::MaxCoinsPerKill);
        EXPECT_EQ(box.GetValue(), c.counted) << "every unit is counted";
        if (*c.error)
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << Errors();
        else
            EXPECT_EQ(Errors(), "");
        // The handler refers to this round's coins, so it has to be gone before that variable is.
        sub->Dispose();
    }
}

// The data check refuses a wave without enemies; should one reach the game, the wave still ends.
TEST_F(EnemyServiceTest, AWaveWithoutEnemiesEndsOnceTheFightStartsWithAnError) {
    // The fight is already on when the empty spawn arrives, yet the wave ends a frame later and
    // not within the call. As there is no death to wait for, a single Step brings both
    // EnemyAllDead and WaveEnd.
    Spawn("").GetResult();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "names no enemy")) << Errors();
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 0) << "not inside the step to Battling";
    Step();
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 1);
    EXPECT_EQ(Steps(BattlePhase::WaveEnd), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no enemy to fight")) << Errors();
}

TEST_F(EnemyServiceTest, ABossShowsTheBossBarAndHidesItsOwn) {
    std::vector<BossHpUpdate> updates;
    // Subscribed before the spawn, because the first update is sent during it.
    auto sub = bossGauge->HpUpdated.Subscribe([&](const BossHpUpdate& u) { updates.push_back(u); });
    Spawn("103:1", true).GetResult();
    auto boss = factory->made[0];
    EXPECT_EQ(bossGauge->Visibility.Value(), BossHpGaugeVisibility::Show);
    EXPECT_TRUE(boss->IsBoss().Value());
    EXPECT_FALSE(boss->IsHpGaugeVisible().Value());
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Hp, 300);
    EXPECT_EQ(updates[0].Ratio, 1.0f);
    EXPECT_TRUE(updates[0].KeepDamage);
    boss->ApplyEnemyDamage(AttackData(75.5f, SoundId::SE_WeaponHit));
    ASSERT_EQ(updates.size(), 2u);
    // 300 - 75.5 leaves 224.5. The number shown drops the fraction and becomes 224, while the
    // ratio keeps it: 224.5 / 300, about 0.748.
    EXPECT_EQ(updates[1].Hp, 224);
    EXPECT_FLOAT_EQ(updates[1].Ratio, 224.5f / 300.0f);
}

TEST_F(EnemyServiceTest, TheNearestEnemyIsAliveOrStillDying) {
    EXPECT_EQ(service->GetNearestEnemy(), nullptr) << "before any spawn";
    Spawn("101:3").GetResult();
    auto& e = factory->made;
    e[0]->SetPosition({5, 0, 0});
    e[1]->SetPosition({2, 0, 0});
    e[2]->SetPosition({3, 0, 0});
    EXPECT_EQ(service->GetNearestEnemy(), e[1]);
    Kill(*e[1]);
    EXPECT_EQ(service->GetNearestEnemy(), e[1]) << "a dying enemy is still a target";
    e[1]->SetDead();
    EXPECT_EQ(service->GetNearestEnemy(), e[2]);
    e[2]->Dispose();
    EXPECT_EQ(service->GetNearestEnemy(), e[0]);
    // e[1] is dead but not disposed, so it still stands in the list beside e[0], though it is no
    // longer a target.
    EXPECT_EQ(service->LiveEnemies().size(), 2u) << "the disposed one was pruned";
    e[0]->SetDead();
    EXPECT_EQ(service->GetNearestEnemy(), nullptr);
}

TEST_F(EnemyServiceTest, AttackRequestsBecomeProjectilesAtThePlayer) {
    Spawn("101:1,102:1").GetResult();
    // Positions are set before the attacks are requested, since a request carries the enemy's and
    // the player's place as start and target.
    player->SetPosition({-4, 1, 0});
    factory->made[0]->SetPosition({6, 2, 0});
    factory->made[0]->RequestDirectAttack();
    // Its LongRangeAttackId is 0, so this request must come to nothing. That leaves 2 of 3, and
    // index 1 belongs to enemy 102.
    factory->made[0]->RequestLongRangeAttack();  // 101 has no long-range attack
    factory->made[1]->RequestLongRangeAttack();
    ASSERT_EQ(attacks->requests.size(), 2u);
    // Id and power come from the enemy's row: a direct attack takes DirectAttackId and Power (1
    // and 5), a long-range one LongRangeAttackId and LongRangePower (2 and 4).
    EXPECT_EQ(attacks->requests[0].Row().ID, 1);
    EXPECT_EQ(attacks->requests[0].Power(), 5.0f);
    EXPECT_EQ(attacks->requests[0].StartPosition(), (Engine::Vector3{6, 2, 0}));
    EXPECT_EQ(attacks->requests[0].TargetPosition(), (Engine::Vector3{-4, 1, 0}));
    EXPECT_EQ(attacks->requests[1].Row().ID, 2);
    EXPECT_EQ(attacks->requests[1].Power(), 4.0f);
}

}  // namespace
