/*
 * Ends both reactive properties when the menu model is disposed of.
 */
#include "game/boss_challenge/BossChallengeMenuModel.h"

void BossChallengeMenuModel::Dispose() {
    Visibility.Dispose();
    SelectedChallengeId.Dispose();
}
