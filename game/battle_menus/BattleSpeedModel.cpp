/*
 * Keeps the step index and the published factor in agreement: both writers first bring the index
 * into the table's range, then look up its factor and push it through Speed.
 */
#include "game/battle_menus/BattleSpeedModel.h"

#include <algorithm>

#include "game/battle_shared/BattleConstants.h"

namespace {
constexpr int kStepCount = static_cast<int>(BattleConstants::BattleSpeedSteps.size());
}

void BattleSpeedModel::SetSpeedIndex(int index) {
    _speedIndex = std::clamp(index, 0, kStepCount - 1);
    Speed.SetValue(BattleConstants::BattleSpeedSteps[static_cast<size_t>(_speedIndex)]);
}

int BattleSpeedModel::CycleSpeed() {
    // Past the last step it wraps: with three steps, 1 goes to 2 and 2 goes to 0.
    _speedIndex = _speedIndex + 1 >= kStepCount ? 0 : _speedIndex + 1;
    Speed.SetValue(BattleConstants::BattleSpeedSteps[static_cast<size_t>(_speedIndex)]);
    return _speedIndex;
}
