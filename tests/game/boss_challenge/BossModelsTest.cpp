/*
 * Drives the boss banner, menu and HP gauge models directly, with no scene or view. The tests call
 * a model's methods, then compare what a subscriber heard or read the state back. Visibility is a
 * held value that a new subscriber hears at once, while HP updates are a stream that keeps nothing
 * for late listeners.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"

namespace {

template <class Banner>
void ExpectABannerShowsOncePerShowing() {
    Banner banner;
    using V = std::decay_t<decltype(banner.Visibility.Value())>;
    // Declared before the subscription, so it is destroyed after it and the callback's reference
    // stays valid.
    std::vector<V> heard;
    auto sub = banner.Visibility.Subscribe([&](V v) { heard.push_back(v); });
    banner.Show();
    banner.Show();  // while shown: no second sound, no restart
    banner.Hide();
    banner.Show();  // the next boss
    // The leading Hide is the starting value, delivered on subscribing; the repeated Show adds no
    // entry.
    EXPECT_EQ(heard, (std::vector<V>{V::Hide, V::Show, V::Hide, V::Show}));
    banner.Dispose();
    // The banner was showing, so this Hide would be heard as a fifth entry if Dispose still let
    // changes through.
    banner.Hide();
    EXPECT_EQ(heard.size(), 4u);
}

TEST(BossModelsTest, BannersShowOncePerShowing) {
    ExpectABannerShowsOncePerShowing<BossWarningModel>();
    ExpectABannerShowsOncePerShowing<BossDefeatedModel>();
}

TEST(BossModelsTest, TheMenuStartsHiddenOnTheFirstChallenge) {
    BossChallengeMenuModel menu;
    EXPECT_FALSE(menu.IsShown());
    EXPECT_EQ(menu.SelectedChallengeId.Value(), 1);
    menu.Show();
    EXPECT_TRUE(menu.IsShown());
    menu.Visibility.SetValue(BossChallengeMenuVisibility::Hide);
    EXPECT_FALSE(menu.IsShown());
}

TEST(BossModelsTest, HpUpdatesReachOnlyTheListenersOfTheirMoment) {
    BossHpGaugeModel gauge;
    gauge.UpdateHp(100, 1.0f, true);  // nobody listens yet: lost
    std::vector<BossHpUpdate> heard;
    auto sub = gauge.HpUpdated.Subscribe([&](const BossHpUpdate& u) { heard.push_back(u); });
    gauge.UpdateHp(80, 0.8f, true);
    gauge.UpdateHp(80, 0.8f, true);  // a stream, not a value: repeats arrive
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].Hp, 80);
    EXPECT_FLOAT_EQ(heard[0].Ratio, 0.8f);
    EXPECT_TRUE(heard[0].KeepDamage);
    EXPECT_EQ(gauge.Visibility.Value(), BossHpGaugeVisibility::Hide);
    gauge.Show();
    EXPECT_EQ(gauge.Visibility.Value(), BossHpGaugeVisibility::Show);
    gauge.Dispose();
    gauge.UpdateHp(1, 0.0f, false);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
