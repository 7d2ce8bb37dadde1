/*
 * Drives EnemyModel on its own, without a view or a scene, and checks what it tells its observers.
 * Hits go in through ApplyEnemyDamage; hit point rate, freeze time and state come back as
 * observable values, defeat and death as separate events. The tests subscribe before they hit, and
 * expect one kill at most, since a defeated enemy takes no further damage.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/combat/EnemyModel.h"

namespace {

// The default of -1000 makes a hit that doesn't freeze; a value above zero is a freeze in
// milliseconds.
AttackData Hit(float power, int frozenMs = -1000) {
    return AttackData(power, 1, 0, 0, frozenMs, false, SoundId::SE_WeaponHit);
}

TEST(EnemyModelTest, DamageLowersHitPointsAndDefeatsOnce) {
    struct Case {
        EnemyState from;
        float damage;
        float hp;
        float rate;
        EnemyState to;
        int kills;
    };
    // The enemy starts with 20 hit points, so a hit of 5 leaves 15 and a rate of 15 / 20 = 0.75.
    const Case cases[] = {
        {EnemyState::Appear, 5, 15, 0.75f, EnemyState::Appear, 0},  // hit before it ever moved
        {EnemyState::Move, 30, 0, 0, EnemyState::HpZero, 1},        // overkill stops at 0
        {EnemyState::DirectAttack, 20, 0, 0, EnemyState::HpZero, 1},
        {EnemyState::HpZero, 5, 20, 1, EnemyState::HpZero, 0},  // defeated ones take nothing
        {EnemyState::Dead, 5, 20, 1, EnemyState::Dead, 0},
    };
    for (const Case& c : cases) {
        EnemyModel enemy(101, 20.0f, 3, 0, 1, 0, 2);
        enemy.SetState(c.from);
        enemy.SetPosition({1, 2, 0});
        std::vector<EnemyKill> kills;
        auto sub = enemy.Killed().Subscribe([&](const EnemyKill& k) { kills.push_back(k); });
        enemy.ApplyEnemyDamage(Hit(c.damage));
        // A second hit without damage must change nothing, above all not report another kill.
        enemy.ApplyEnemyDamage(Hit(0.0f));
        EXPECT_EQ(enemy.GetHp(), c.hp) << static_cast<int>(c.from);
        EXPECT_EQ(enemy.HpRate().Value(), c.rate) << static_cast<int>(c.from);
        EXPECT_EQ(enemy.State().Value(), c.to) << static_cast<int>(c.from);
        ASSERT_EQ(static_cast<int>(kills.size()), c.kills) << static_cast<int>(c.from);
        if (c.kills) {
            EXPECT_EQ(kills[0].DropMoney, 2);
            EXPECT_EQ(kills[0].Position, (Engine::Vector3{1, 2, 0}));
        }
    }
}

TEST(EnemyModelTest, AFreezingHitReplacesTheFreezeEvenWithTheSameLength) {
    EnemyModel enemy(101, 100.0f, 3, 0, 1, 0, 2);
    std::vector<float> told;
    auto sub = enemy.FrozenTime().Subscribe([&](float v) { told.push_back(v); });
    enemy.ApplyEnemyDamage(Hit(1, 2000));
    enemy.ApplyEnemyDamage(Hit(1, 2000));
    enemy.ApplyEnemyDamage(Hit(1, 1000));
    enemy.ApplyEnemyDamage(Hit(1));  // no freeze
    enemy.ClearFrozen();
    // Subscribing delivers the current 0 at once. 2000 ms then arrives as 2 seconds, twice,
    // because an equal value is announced again.
    EXPECT_EQ(told, (std::vector<float>{0, 2, 2, 1, 0}));
}

TEST(EnemyModelTest, StartMoveOnlyFromAppearAndDeathAnnouncesTheBoss) {
    EnemyModel enemy(201, 100.0f, 3, 0, 1, 0, 2);
    enemy.StartMove();
    EXPECT_EQ(enemy.State().Value(), EnemyState::Move);
    enemy.SetState(EnemyState::DirectAttack);
    enemy.StartMove();
    EXPECT_EQ(enemy.State().Value(), EnemyState::DirectAttack);
    enemy.SetBoss();
    std::vector<bool> died;
    auto sub = enemy.Died().Subscribe([&](bool boss) { died.push_back(boss); });
    enemy.SetDead();
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(died, std::vector<bool>{true});
    enemy.SetState(EnemyState::Move);
    EXPECT_TRUE(enemy.IsDead()) << "a defeated enemy stays defeated";
    enemy.Dispose();
    EXPECT_TRUE(enemy.IsDisposed());
}

TEST(EnemyModelTest, IdsAreConsecutiveAndWrapAtTheEndOfTheRange) {
    // The id counter is shared by all models, so it is put back at the end for the tests that run
    // later.
    const int saved = EnemyModel::PeekNextId();
    EnemyModel::SetNextId(INT_MAX - 1);
    EnemyModel a(101, 1, 0, 0, 0, 0, 0);
    EnemyModel b(101, 1, 0, 0, 0, 0, 0);
    EnemyModel c(101, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(a.DamageableId(), INT_MAX - 1);
    EXPECT_EQ(b.DamageableId(), INT_MAX);
    EXPECT_EQ(c.DamageableId(), INT_MIN);
    EnemyModel::SetNextId(saved);
}

// A rate of 0 / 0 would be NaN and fail the comparison, so a maximum of 0 has to give a rate of 0.
TEST(EnemyModelTest, ARowWithoutHitPointsFallsToTheFirstHit) {
    EnemyModel enemy(101, 0.0f, 3, 0, 1, 0, 2);
    enemy.ApplyEnemyDamage(Hit(1));
    EXPECT_EQ(enemy.HpRate().Value(), 0.0f);
    EXPECT_EQ(enemy.State().Value(), EnemyState::HpZero);
}

}  // namespace
