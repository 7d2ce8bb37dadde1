/*
 * Disposes the gauge's visibility property and its update stream together.
 */
#include "game/battle_shared/BossHpGaugeModel.h"

void BossHpGaugeModel::Dispose() {
    Visibility.Dispose();
    HpUpdated.Dispose();
}
