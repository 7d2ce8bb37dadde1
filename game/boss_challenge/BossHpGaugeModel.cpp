/*
 * Closes both of the model's streams, visibility and HP, in one call.
 */
#include "game/boss_challenge/BossHpGaugeModel.h"

void BossHpGaugeModel::Dispose() {
    Visibility.Dispose();
    HpUpdated.Dispose();
}
