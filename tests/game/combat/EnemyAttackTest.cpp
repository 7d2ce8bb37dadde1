/*
 * Fires enemy attacks on a full battle bench and follows them frame by frame: a straight shot, a
 * parabola and a direct claw, each made by the factory from a row of the shipped table. Fire
 * drives the creation to its end and hands back the view, whose position or disappearance the
 * tests then compare with the expected motion. The last test turns to the enemy factory and how it
 * treats template loads that fail or are given up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/async/CancellationTokenSource.h"
#include "game/combat/EnemyAttackView.h"
#include "game/combat/ParabolaAttackMotion.h"
#include "support/BattleBench.h"

namespace {

class EnemyAttackTest : public Testing::BattleBench {
protected:
    void SetUp() override {
        Start({.data = Testing::BattleData::Shipped, .mainCanvas = true});
        // A fatal failure inside Start ends only Start, so it is checked here; a fatal failure in
        // SetUp keeps the test body from running on a half-built bench.
        ASSERT_FALSE(HasFatalFailure());
        factory = Resolve<EnemyAttackFactory>();
        // The body stays out of the way unless a test wants the hit.
        Combat().playerBody->GetGameObject()->SetActive(false);
    }
    EnemyAttackView* Fire(int attackId, Engine::Vector3 from, Engine::Vector3 target) {
        // Points at the row but shares ownership of the whole table, so the row stays valid for as
        // long as an attack holds this pointer.
        std::shared_ptr<const EnemyAttackMasterRow> row(Masters().EnemyAttackMaster(),
                                                        Masters().EnemyAttackMaster()->GetRow(attackId, true));
        EXPECT_NE(row, nullptr);
        // ASSERT cannot be used in a function that returns a value, so a missing row needs its own
        // way out.
        if (!row) return nullptr;
        Engine::Task<EnemyAttackCreation> create = factory->CreateAsync(
            EnemyAttackInitParam(target, Canvas()->GetLocator(LocatorKind::EnemyAttack), row, from, 4.0f), {});
        create.Start();
        EXPECT_TRUE(StepUntil([&] { return create.IsCompleted(); }, 5));
        return create.GetResult().View.Get();
    }
    std::shared_ptr<EnemyAttackFactory> factory;
};

TEST_F(EnemyAttackTest, AStraightShotFliesFiveUnitsASecondForAtMostFiveSeconds) {
    struct Case {
        float distance;
        // At 60 frames a second, 12 units at 5 a second take 144 frames. 30 units would need 6 s,
        // so that shot ends at 5 s, after 300 frames and 25 units.
        int frames;  // until it is gone, or sampled
        float travelled;
        bool gone;
    };
    for (const Case c : {Case{12, 144, 12, false}, Case{30, 301, 25, true}}) {
        SCOPED_TRACE(c.distance);
        const Engine::Vector3 from{4, 1, 0};
        EnemyAttackView* shot = Fire(2, from, from - Engine::Vector3{c.distance, 0, 0});
        Engine::Ref<EnemyAttackView> ref(shot);
        Engine::Vector3 last = shot->SelfTransform()->Position();
        for (int i = 0; i < c.frames && ref; ++i) {
            // Noted before each step, as the position cannot be read once the shot is gone. It may
            // thus lag by one frame, 5 / 60 = 0.083 units, which the 0.1 allowed below covers.
            last = ref->SelfTransform()->Position();
            Step();
        }
        EXPECT_EQ(!ref, c.gone);
        EXPECT_NEAR(from.x - last.x, c.travelled, 0.1f);
        EXPECT_NEAR(last.y, from.y, 1e-3f);
        if (ref) Engine::Object::Destroy(ref->GetGameObject());
        Step();
    }
}

TEST_F(EnemyAttackTest, AParabolaPassesThroughItsTargetAfterTheDistanceOverFive) {
    EnemyAttackView* rock = Fire(3, {0, 0, 0}, {-5, 0, 0});
    auto* motion = dynamic_cast<ParabolaAttackMotion*>(rock->Motion());
    ASSERT_NE(motion, nullptr);
    // 5 units at 5 a second give a flight of 1 s. The upward speed is half of 4.905, so the rock
    // is back at its starting height after that second; halfway it stands at 2.4525 * 0.5 - 0.5 *
    // 4.905 * 0.25 = 0.613, which is 4.905 / 8.
    EXPECT_NEAR(motion->Velocity().x, -5.0f, 1e-4f);
    EXPECT_NEAR(motion->Velocity().y, 2.4525f, 1e-4f);
    Step(30);
    EXPECT_NEAR(rock->SelfTransform()->Position().y, 4.905f / 8.0f, 0.01f);
    Step(30);
    EXPECT_NEAR(rock->SelfTransform()->Position().x, -5.0f, 0.1f);
    EXPECT_NEAR(rock->SelfTransform()->Position().y, 0.0f, 0.05f);
}

TEST_F(EnemyAttackTest, AParabolaFiredOnItsTargetsSpotFallsStraightDown) {
    // Same x and y, another depth: no flight time to divide by.
    EnemyAttackView* rock = Fire(3, {1, 2, 0}, {1, 2, 3});
    auto* motion = dynamic_cast<ParabolaAttackMotion*>(rock->Motion());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->Velocity(), Engine::Vector3{});
    Step(30);
    const Engine::Vector3 p = rock->SelfTransform()->Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f - 0.5f * ParabolaAttackMotion::Gravity * 0.25f, 0.02f);
}

TEST_F(EnemyAttackTest, ADirectAttackLandsOnThePlayerAndHitsOnce) {
    Combat().playerBody->GetGameObject()->SetActive(true);
    auto player = Resolve<PlayerModel>();
    player->SetupHp(100, 100.0f);
    Engine::Ref<EnemyAttackView> claw(Fire(1, {3, 0, 0}, {0, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return !claw; }, 10));
    // 100 less the 4 that Fire passes as its last number; a second hit would leave 92.
    EXPECT_EQ(player->GetHp(), 96.0f);
}

TEST_F(EnemyAttackTest, ProjectilesGoWhenTheWaveIsDefeated) {
    PhaseModel().SetBattlePrepare();
    PhaseModel().SetWaveMoving();
    PhaseModel().SetBattling();
    // The 8 units to the target take 1.6 s, so a shot gone after one step did not go by arriving.
    Engine::Ref<EnemyAttackView> early(Fire(2, {4, 0, 0}, {-4, 0, 0}));
    PhaseModel().SetEnemyAllDead();
    Step();
    EXPECT_FALSE(early);
    Engine::Ref<EnemyAttackView> late(Fire(2, {4, 0, 0}, {-4, 0, 0}));
    Step();
    EXPECT_FALSE(late) << "made after the defeat, it goes at once";
}

TEST_F(EnemyAttackTest, ATemplateLoadThatFailedIsTriedAgain) {
    auto enemies = Resolve<EnemyFactory>();
    // A copy, so the changed label stays out of the shared table.
    EnemyMasterRow row = *Masters().EnemyMaster()->GetRow(101, true);
    row.AssetLabel = "Enemy/NotYet";
    auto param = [&] {
        return std::make_shared<EnemyInitParam>(row, Canvas()->GetLocator(LocatorKind::EnemyRoot), nullptr, nullptr,
                                                nullptr, nullptr, 0.5f, nullptr, false);
    };
    Engine::Task<std::shared_ptr<EnemyModel>> first = enemies->CreateAsync(param(), {});
    first.Start();
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }, 5));
    EXPECT_ANY_THROW(first.GetResult());
    EXPECT_FALSE(enemies->Templates().Contains("Enemy/NotYet")) << "the failure is not kept";
    log.Clear();
    Catalog().AddTemplate("Enemy/NotYet", [] { return EnemyAssets::BuildEnemyTemplate("Slime"); });
    // A load whose first requester gives up is taken over by the request still waiting.
    Engine::CancellationTokenSource quitter;
    Engine::Task<std::shared_ptr<EnemyModel>> second = enemies->CreateAsync(param(), quitter.Token());
    Engine::Task<std::shared_ptr<EnemyModel>> third = enemies->CreateAsync(param(), {});
    // The second task starts first and so is the one to begin the load. The cancel comes before
    // any frame is stepped, while the third is already waiting.
    second.Start();
    third.Start();
    quitter.Cancel();
    ASSERT_TRUE(StepUntil([&] { return second.IsCompleted() && third.IsCompleted(); }, 10));
    EXPECT_ANY_THROW(second.GetResult());
    EXPECT_NE(third.GetResult(), nullptr);
    EXPECT_TRUE(enemies->Templates().Contains("Enemy/NotYet"));
}

}  // namespace
