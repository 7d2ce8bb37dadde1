/*
 * Disposes both reactive properties together, after which the model is finished.
 */
#include "game/battle_menus/BattleProgressModel.h"

void BattleProgressModel::Dispose() {
    CurrentWaveIndex.Dispose();
    WaveCount.Dispose();
}
