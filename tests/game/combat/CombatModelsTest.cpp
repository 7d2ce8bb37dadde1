/*
 * Tests the plain data and models of a battle without a scene: an attack's numbers, the player's
 * HP and shield, the attack buffs and the counter boxes. Most tests subscribe to a model's events,
 * call it and compare both the stored values and what was published, since the two can differ. The
 * tables concentrate on the edges: NaN, the ends of the int range, a maximum of 0, and calls made
 * when the player is dead or the model is disposed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/combat/AttackData.h"
#include "game/combat/CounterBoxModel.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerAttackBuffModel.h"
#include "game/combat/PlayerModel.h"

namespace {

TEST(AttackDataTest, TheShortFormHitsOneTargetWithoutFreezeEraseOrSizeUp) {
    const AttackData data(12.5f, SoundId::SE_WeaponHit);
    EXPECT_FLOAT_EQ(data.Power(), 12.5f);
    EXPECT_EQ(data.MaxHitCount(), 1);
    EXPECT_EQ(data.SizeUpPercent(), 0);
    EXPECT_EQ(data.EraseCount(), 0);
    // -1 sets an attack without a freeze apart from one with 0 ms, which gives 0.0 in the next
    // test.
    EXPECT_FLOAT_EQ(data.FrozenSeconds(), -1.0f);
    EXPECT_FALSE(data.IsCritical());
    EXPECT_EQ(data.HitSoundId(), SoundId::SE_WeaponHit);
}

TEST(AttackDataTest, FrozenMillisecondsBecomeSeconds) {
    for (const auto& [ms, seconds] : std::vector<std::pair<int, float>>{{0, 0.0f}, {2000, 2.0f}, {250, 0.25f}}) {
        const AttackData data(5.0f, 3, 50, 2, ms, true, SoundId::SE_WeaponCut);
        EXPECT_FLOAT_EQ(data.FrozenSeconds(), seconds) << ms;
        EXPECT_EQ(data.MaxHitCount(), 3);
        EXPECT_EQ(data.SizeUpPercent(), 50);
        EXPECT_EQ(data.EraseCount(), 2);
        EXPECT_TRUE(data.IsCritical());
    }
}

TEST(AttackDataTest, PowerAsIntTruncatesTowardZeroAndSaturates) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, the infinities and 3e10 have no int value, and a plain cast of them is undefined in
    // C++, so these results take explicit handling. The minimum is written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    const std::vector<std::pair<float, int>> cases{
        {12.9f, 12},          {-7.9f, -7}, {0.99f, 0}, {NAN, 0}, {inf, 2147483647}, {-inf, -2147483647 - 1},
        {3.0e10f, 2147483647}};
    for (const auto& [power, shown] : cases) EXPECT_EQ(AttackData(power, SoundId::SE_WeaponHit).PowerAsInt(), shown);
}

// ---- player model

struct HitDamageCase {
    const char* name;
    int shield;
    float hp;
    float damage;
    int shieldAfter;
    float hpAfter;
    // The number Damaged() publishes: the damage as an int less the shield, so 25 against 10 gives
    // 15 and 25 against 30 gives -5. NaN is the exception and gives 0.
    int damaged;
    PlayerState state;
};

TEST(PlayerModelTest, DamageGoesThroughTheShieldThenTheHp) {
    // The fraction case shows that HP and event round differently: the shield takes 3 of the 7.9,
    // the HP loses the other 4.9 and ends at 95.1, while the event says 7 - 3 = 4. In the last
    // case both the new shield and the published number would leave the int range, so each stops
    // at its end.
    const std::vector<HitDamageCase> cases{
        {"zero", 0, 100, 0, 0, 100, 0, PlayerState::Battle},
        {"shield takes part", 10, 100, 25, 0, 85, 15, PlayerState::Battle},
        {"shield takes all", 30, 100, 25, 5, 100, -5, PlayerState::Battle},
        {"fraction past a shield", 3, 100, 7.9f, 0, 95.1f, 4, PlayerState::Battle},
        {"exact", 0, 40, 40, 0, 0, 40, PlayerState::Dead},
        {"overkill", 5, 40, 500, 0, 0, 495, PlayerState::Dead},
        {"NaN", 4, 40, NAN, 4, 40, 0, PlayerState::Battle},
        // Its int is the bottom of the range, whose negation overflows.
        {"a power below the int range", 7, 100, -3.0e9f, std::numeric_limits<int>::max(), 100,
         std::numeric_limits<int>::min(), PlayerState::Battle},
    };
    for (const HitDamageCase& c : cases) {
        PlayerModel model;
        model.SetupHp(100, c.hp);
        model.AddShield(c.shield);
        std::vector<int> damaged;
        auto sub = model.Damaged().Subscribe([&](const int& d) { damaged.push_back(d); });
        model.ApplyDamage(AttackData(c.damage, SoundId::SE_EnemyAttack));
        EXPECT_EQ(model.Shield().Value(), c.shieldAfter) << c.name;
        EXPECT_NEAR(model.GetHp(), c.hpAfter, 1e-4f) << c.name;
        EXPECT_NEAR(model.HpRate().Value(), c.hpAfter / 100.0f, 1e-6f) << c.name;
        // Exactly one event is expected for each hit, even for zero damage and NaN.
        EXPECT_EQ(damaged, std::vector<int>{c.damaged}) << c.name;
        EXPECT_EQ(model.State().Value(), c.state) << c.name;
    }
}

TEST(PlayerModelTest, WithoutAMaximumTheRateIsZeroNotNaN) {
    PlayerModel model;
    std::vector<float> rates;
    // Each published rate is kept, because a NaN in between would be hidden by the next value.
    auto sub = model.HpRate().Subscribe([&](const float& r) { rates.push_back(r); });
    model.SetupHp(0, 0.0f);
    model.Heal(5.0f);
    model.ApplyDamage(AttackData(1.0f, SoundId::SE_EnemyAttack));
    model.SetupHp(100, 50.0f);
    // The maximum falls by 100, which takes the HP from 50 to 0 and not to -50. Raising it by 100
    // further down then gives 100 of 100.
    model.ChangeMaxHp(0);
    for (float r : rates) EXPECT_FALSE(std::isnan(r));
    EXPECT_EQ(model.HpRate().Value(), 0.0f);
    model.ChangeMaxHp(100);
    EXPECT_FLOAT_EQ(model.HpRate().Value(), 1.0f) << "HP 0 of 0 rises with the maximum";
}

TEST(PlayerModelTest, BlockedDamageChangesNothingAndADeadPlayerStillHearsHits) {
    PlayerModel model;
    model.SetupHp(50, 10);
    int events = 0;
    auto sub = model.Damaged().Subscribe([&](const int&) { ++events; });
    model.SetDamageBlocked(true);
    model.ApplyDamage(AttackData(30, SoundId::SE_EnemyAttack));
    EXPECT_EQ(events, 0);
    EXPECT_FLOAT_EQ(model.GetHp(), 10);
    model.SetDamageBlocked(false);
    model.ApplyDamage(AttackData(30, SoundId::SE_EnemyAttack));
    // The hit before this one already killed, as 10 - 30 stops at 0. This one changes no HP but
    // must still raise the event.
    model.ApplyDamage(AttackData(30, SoundId::SE_EnemyAttack));
    EXPECT_EQ(events, 2);
    EXPECT_FLOAT_EQ(model.GetHp(), 0);
    EXPECT_EQ(model.State().Value(), PlayerState::Dead);
}

TEST(PlayerModelTest, HealStopsAtTheMaximumAndShieldAddsAtMost999ACall) {
    PlayerModel model;
    model.SetupHp(100, 90);
    model.Heal(35);
    EXPECT_FLOAT_EQ(model.GetHp(), 100);
    EXPECT_FLOAT_EQ(model.HpRate().Value(), 1.0f);
    // The limit is on a single call, not on the shield, so 999 twice makes 1998.
    model.AddShield(1500);
    EXPECT_EQ(model.Shield().Value(), 999);
    model.AddShield(1500);
    EXPECT_EQ(model.Shield().Value(), 1998);
    model.ResetShield();
    EXPECT_EQ(model.Shield().Value(), 0);
}

TEST(PlayerModelTest, TheMaximumCarriesTheHpUpOrDownWithoutKilling) {
    PlayerModel model;
    model.SetupHp(100, 10);
    // The HP moves by as much as the maximum does: 10 + 50 = 60. Going from 150 to 20 takes 130
    // away and stops at 0, yet the state stays Battle. At the end 100 - 20 leaves 80.
    model.ChangeMaxHp(150);
    EXPECT_FLOAT_EQ(model.GetHp(), 60);
    EXPECT_FLOAT_EQ(model.MaxHp().Value(), 150);
    EXPECT_FLOAT_EQ(model.HpRate().Value(), 60.0f / 150.0f);
    model.ChangeMaxHp(20);
    EXPECT_FLOAT_EQ(model.GetHp(), 0);
    EXPECT_EQ(model.State().Value(), PlayerState::Battle);
    model.SetupHp(100, 100);
    model.ChangeMaxHp(80);
    EXPECT_FLOAT_EQ(model.GetHp(), 80);
}

TEST(PlayerModelTest, ReviveOnlyBringsADeadPlayerBackAtHalfHpAndIdle) {
    PlayerModel model;
    model.SetupHp(200, 30);
    int idles = 0;
    auto sub = model.IdleRequested().Subscribe([&](const Engine::Unit&) { ++idles; });
    // The player is still alive, so nothing may change. After the deadly hit the same call gives
    // half of the 200 maximum.
    model.Revive();
    EXPECT_FLOAT_EQ(model.GetHp(), 30);
    EXPECT_EQ(idles, 0);
    model.ApplyDamage(AttackData(1000, SoundId::SE_EnemyAttack));
    ASSERT_EQ(model.State().Value(), PlayerState::Dead);
    model.Revive();
    EXPECT_FLOAT_EQ(model.GetHp(), 100);
    EXPECT_FLOAT_EQ(model.HpRate().Value(), 0.5f);
    EXPECT_EQ(model.State().Value(), PlayerState::Battle);
    EXPECT_EQ(idles, 1);
}

TEST(PlayerModelTest, RequestsArePublishedAndDisposeSilencesThem) {
    PlayerModel model;
    std::vector<float> jumps;
    int tops = 0;
    auto sub = model.JumpRequested().Subscribe([&](const PlayerJumpRequest& r) {
        jumps.push_back(r.Power);
        if (r.OnReachTop) r.OnReachTop();
    });
    model.Jump(9.81f, [&] { ++tops; });
    EXPECT_EQ(jumps, std::vector<float>{9.81f});
    EXPECT_EQ(tops, 1);
    model.Dispose();
    model.Jump(1.0f, nullptr);
    model.ApplyDamage(AttackData(1, SoundId::SE_EnemyAttack));
    EXPECT_EQ(jumps.size(), 1u);
}

// ---- attack buffs

TEST(PlayerAttackBuffModelTest, ResetsLeaveTheOtherKindAlone) {
    PlayerAttackBuffModel buffs;
    buffs.AddWeaponPower(4);
    buffs.AddWeaponPower(2147483647);
    EXPECT_EQ(buffs.WeaponPower(), 2147483647) << "saturates";
    buffs.attackCount = 3;
    buffs.nextHitCountBonus = 2;
    buffs.weaponSizeUpPercent = 50;
    buffs.nextWeaponPowerUpPercent = 20;
    buffs.ResetAttackBuffs();
    // The count goes back to 1, not to 0 like the bonuses beside it.
    EXPECT_EQ(buffs.attackCount, 1);
    EXPECT_EQ(buffs.NextHitCountBonus(), 0);
    EXPECT_EQ(buffs.weaponSizeUpPercent, 0);
    EXPECT_EQ(buffs.nextWeaponPowerUpPercent, 0);
    EXPECT_EQ(buffs.WeaponPower(), 2147483647);
    buffs.weaponSizeUpPercent = 10;
    buffs.ResetWeaponPower();
    EXPECT_EQ(buffs.WeaponPower(), 0);
    EXPECT_EQ(buffs.weaponSizeUpPercent, 10);
}

// ---- counter boxes

TEST(CounterBoxModelTest, AddMovesValueAndTotalAndTellsTheWidget) {
    struct Case {
        int value, total, amount;
        bool notify;
        int valueAfter, totalAfter;
        int events;
    };
    // A negative amount lowers the value but leaves the total, 120 - 30 = 90 with 600 kept, and an
    // amount of 0 still sends an event. The last three rows reach the ends of the int range, where
    // the sums stop instead of wrapping: 2147483640 + 10 gives 2147483647.
    const std::vector<Case> cases{
        {20, 500, 100, true, 120, 600, 1},
        {120, 600, -30, true, 90, 600, 1},
        {90, 600, 0, true, 90, 600, 1},
        {90, 600, 5, false, 95, 605, 0},
        {0, 2147483640, 10, false, 10, 2147483647, 0},
        {2147483640, 0, 100, false, 2147483647, 100, 0},
        {-2147483647 - 1, 0, -5, false, -2147483647 - 1, 0, 0},
    };
    for (const Case& c : cases) {
        MoneyModel box;
        box.SetValue(c.value);
        box.SetTotal(c.total);
        // Subscribed after SetValue, which sends an event of its own that would spoil the count.
        std::vector<CounterUpdate> updates;
        auto sub = box.Updated().Subscribe([&](const CounterUpdate& u) { updates.push_back(u); });
        box.Add(c.amount, c.notify);
        EXPECT_EQ(box.GetValue(), c.valueAfter) << c.amount;
        EXPECT_EQ(box.GetTotal(), c.totalAfter) << c.amount;
        ASSERT_EQ(static_cast<int>(updates.size()), c.events) << c.amount;
        if (c.events) {
            EXPECT_EQ(updates[0].Value, c.valueAfter);
            EXPECT_EQ(updates[0].Mode, CounterUpdateMode::CountUp);
        }
    }
}

TEST(CounterBoxModelTest, SetValueAlwaysJumpsSetTotalIsSilent) {
    CounterBoxModel box;
    std::vector<CounterUpdate> updates;
    auto sub = box.Updated().Subscribe([&](const CounterUpdate& u) { updates.push_back(u); });
    // A fresh box holds 0 already, yet the event must come.
    box.SetValue(0);
    box.SetTotal(70);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Value, 0);
    EXPECT_EQ(updates[0].Mode, CounterUpdateMode::Immediately);
    EXPECT_EQ(box.GetTotal(), 70);
}

TEST(CounterBoxModelTest, PendingDropsCountDownToZeroAndNoFurther) {
    CounterBoxModel box;
    std::vector<CounterDrop> drops;
    auto sub = box.Dropped().Subscribe([&](const CounterDrop& d) { drops.push_back(d); });
    box.Add(1, false);
    // The value is raised quietly first and the drop then carries it, so the second drop shows 1 +
    // 1 = 2.
    box.Drop(box.GetValue(), {1, 2, 3});
    box.Add(1, false);
    box.Drop(box.GetValue(), {4, 5, 6});
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1].Value, 2);
    EXPECT_EQ(drops[1].Position, (Engine::Vector3{4, 5, 6}));
    box.CompleteDrop();
    EXPECT_TRUE(box.HasPendingDrops());
    box.CompleteDrop();
    EXPECT_FALSE(box.HasPendingDrops());
    // One completion more than there were drops: the count must stay at 0 and not go to -1.
    box.CompleteDrop();
    EXPECT_EQ(box.PendingDropCount(), 0);
    box.Dispose();
    box.Add(3, true);
    EXPECT_EQ(box.GetValue(), 5) << "a disposed box still counts but tells nobody";
}

}  // namespace
