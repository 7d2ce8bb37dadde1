#pragma once

#include "game/boss_challenge/BannerModel.h"

enum class BossDefeatedVisibility : int {
    Hide = 0,
    Show = 1,
};

// The banner that celebrates a defeated boss; the flows show it and keep their own timing.
class BossDefeatedModel : public BannerModel<BossDefeatedVisibility> {};
