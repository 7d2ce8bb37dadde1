#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/combat/EnemyAttackView.h"
#include "game/combat/EnemyView.h"
#include "game/master/StageWaveInfo.h"
#include "support/BattleBench.h"

namespace {

using Testing::BattleData;

class EnemyWaveBenchTest : public Testing::BattleBench {
protected:
    int Steps(BattlePhase phase) const {
        return static_cast<int>(std::count_if(PhaseHistory().begin(), PhaseHistory().end(),
                                              [phase](const Testing::PhaseStep& s) { return s.next == phase; }));
    }
    int FrameOf(BattlePhase phase) const {
        for (const Testing::PhaseStep& s : PhaseHistory())
            if (s.next == phase) return s.frame;
        return -1;
    }
};

// Area 2, stage 3, wave 2: a standing Shaman that calls in slimes, a walking Golem and two flying Harpies.
TEST_F(EnemyWaveBenchTest, AShippedWaveWalksAttacksDiesAndPaysIntoTheBox) {
    Start({.area = 2, .stage = 3, .wave = 2, .data = BattleData::Shipped, .mainCanvas = true});
    ASSERT_FALSE(HasFatalFailure());
    auto wave = StageWaveInfo::Find(Masters(), 2, 3, 2);
    ASSERT_TRUE(wave.has_value());
    auto service = Resolve<EnemyService>();
    auto player = Resolve<PlayerModel>();
    auto money = Resolve<MoneyModel>();
    player->SetupHp(1000, 1000.0f);

    PhaseModel().SetBattlePrepare();
    PhaseModel().SetWaveMoving();
    Engine::Task<void> spawn = service->SpawnEnemiesAsync(wave->Enemies, false, false, {});
    spawn.Start();
    ASSERT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 60)) << Errors();
    spawn.GetResult();
    ASSERT_EQ(service->SpawnedCount(), 4);
    ASSERT_EQ(Live<EnemyView>().size(), 4u);
    // Drawn top to bottom: a lower priority point comes later.
    std::vector<EnemyView*> views = Live<EnemyView>();
    std::sort(views.begin(), views.end(), [](EnemyView* a, EnemyView* b) {
        return a->GetTransform()->GetSiblingIndex() < b->GetTransform()->GetSiblingIndex();
    });
    for (size_t i = 1; i < views.size(); ++i)
        EXPECT_GE(views[i - 1]->PriorityPosition().y, views[i]->PriorityPosition().y);

    // The models learn their views' places in the next frame.
    Step();
    std::map<int, float> startX;
    for (const auto& e : service->LiveEnemies()) startX[e->DamageableId()] = e->GetPosition().x;
    PhaseModel().SetBattling();
    service->StartMoveAll();

    // Twelve seconds: the walkers reach the player and lunge, the Shaman calls slimes in, projectiles fly.
    int projectilesSeen = 0;
    for (int i = 0; i < 720; ++i) {
        Step();
        projectilesSeen = std::max(projectilesSeen, static_cast<int>(Live<EnemyAttackView>().size()));
    }
    EXPECT_GT(service->SpawnedCount(), 4) << "the Shaman called enemies in";
    EXPECT_GT(projectilesSeen, 0);
    EXPECT_LT(player->GetHp(), 1000.0f) << "enemy attacks reached the player";
    int walked = 0;
    for (const auto& e : service->LiveEnemies())
        if (startX.count(e->DamageableId()) && e->GetPosition().x < startX[e->DamageableId()] - 1.0f) ++walked;
    EXPECT_EQ(walked, 3) << "the Golem and both Harpies came closer; the Shaman stood";
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 0);

    // The player wins: every enemy, called-in ones too, is defeated as it comes.
    ASSERT_TRUE(StepUntil(
        [&] {
            service->DamageAllEnemies(1000);
            return Phase() == BattlePhase::WaveEnd;
        },
        600))
        << Errors();
    EXPECT_EQ(Steps(BattlePhase::EnemyAllDead), 1);
    EXPECT_EQ(Steps(BattlePhase::WaveEnd), 1);
    EXPECT_LT(FrameOf(BattlePhase::EnemyAllDead), FrameOf(BattlePhase::WaveEnd));
    EXPECT_EQ(Live<EnemyAttackView>().size(), 0u) << "projectiles go when the wave is defeated";
    EXPECT_EQ(service->KilledCount(), service->SpawnedCount());

    // 8 + 10 + 2 x 4 from the wave, 2 from each slime; the last coins leave 0.04 s apart.
    Step(30);
    const int slimes = service->SpawnedCount() - 4;
    EXPECT_EQ(money->GetValue(), 26 + 2 * slimes);
    ASSERT_TRUE(StepUntil([&] { return !money->HasPendingDrops(); }, 600));
    Step(90);
    EXPECT_EQ(Combat().moneyBox->ShownValue(), money->GetValue());
    EXPECT_TRUE(Live<EnemyView>().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

}  // namespace
