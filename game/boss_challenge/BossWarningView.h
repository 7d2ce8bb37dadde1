#pragma once

#include "game/boss_challenge/BannerView.h"

// Announces a boss as it walks in.
class BossWarningView : public BannerView {
public:
    BossWarningView() : BannerView(SoundId::SE_BossWarning) {}
    BossWarningView(const BossWarningView& other) = default;
};
