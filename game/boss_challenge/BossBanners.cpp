/*
 * Passes each request on to the matching banner model; both models must be non-null, because they
 * are dereferenced directly when a banner is shown.
 */
#include "game/boss_challenge/BossBanners.h"

#include <utility>

#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"

BossBanners::BossBanners(std::shared_ptr<BossWarningModel> warning, std::shared_ptr<BossDefeatedModel> defeated)
    : _warning(std::move(warning)), _defeated(std::move(defeated)) {}

void BossBanners::ShowWarning() {
    _warning->Show();
}

void BossBanners::ShowDefeated() {
    _defeated->Show();
}
