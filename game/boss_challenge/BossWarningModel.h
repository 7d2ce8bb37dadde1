#pragma once

#include "game/boss_challenge/BannerModel.h"

enum class BossWarningVisibility : int {
    Hide = 0,
    Show = 1,
};

// The banner that announces a boss as it walks in; the flows show it and go on without waiting.
class BossWarningModel : public BannerModel<BossWarningVisibility> {};
