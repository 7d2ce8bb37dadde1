/*
 * Decides which contacts of one attack count, against limits taken from its hit record.
 */
#include "game/combat/PlayerAttackModel.h"

PlayerAttackModel::PlayerAttackModel(::AttackData::Ptr attackData, CardActionKind attackType)
    : _attackType(attackType),
      _attackData(std::move(attackData)),
      remainingEraseCount(_attackData ? _attackData->EraseCount() : 0) {}

bool PlayerAttackModel::TryAddHit(int damageableId) {
    if (_attackType != CardActionKind::Attack || !_attackData) return false;
    // With a maximum of 2, contacts with ids 5, 5, 7, 9 give true, false, true, false.
    if (static_cast<int>(hitDamageableIds.size()) >= _attackData->MaxHitCount()) return false;
    return hitDamageableIds.insert(damageableId).second;
}

bool PlayerAttackModel::TryUseErase() {
    if (remainingEraseCount <= 0) return false;
    --remainingEraseCount;
    return true;
}

void PlayerAttackModel::Dispose() {
    colliderActive.Dispose();
    targetPosition.Dispose();
}
