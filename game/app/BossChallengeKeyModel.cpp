/*
 * Both ways to change the key count end in SetKeyCount, which clamps to MaxKeyCount, so the
 * maximum has to be set before the count: while it is 0, any count becomes 0.
 */
#include "game/app/BossChallengeKeyModel.h"

#include <cstdint>

void BossChallengeKeyModel::SetKeyCount(int value) {
    const int max = MaxKeyCount.Value();
    KeyCount.SetValue(value < 0 ? 0 : value > max ? max : value);
    IsKeysFull.SetValue(KeyCount.Value() == max);
}

void BossChallengeKeyModel::AddKeyCount(int delta) {
    // Summed wide, so that no delta can overflow the count.
    const int64_t sum = static_cast<int64_t>(KeyCount.Value()) + delta;
    SetKeyCount(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum));
}

void BossChallengeKeyModel::Dispose() {
    MaxKeyCount.Dispose();
    KeyCount.Dispose();
    SecondsToNextKey.Dispose();
    IsKeysFull.Dispose();
}
