/*
 * A banner that differs from its base only in the boss-win sound it passes up.
 */
#pragma once

#include "game/boss_challenge/BannerView.h"

// Celebrates a defeated boss.
class BossDefeatedView : public BannerView {
public:
    BossDefeatedView() : BannerView(SoundId::SE_BossWin) {}
    BossDefeatedView(const BossDefeatedView& other) = default;
};
