/*
 * Stores one card's numbers and publishes their changes until Dispose ends the streams.
 */
#include "game/battle/BattleCardModel.h"

BattleCardModel::BattleCardModel(int cardId, int level, int nextCardId)
    : _cardId(cardId), _level(level), _nextCardId(nextCardId) {}

void BattleCardModel::Activate() {
    _state.SetValue(BattleCardState::Activate);
    _activated.OnNext(CardActivation{_cardId, _power.Value(), _additivePower.Value(), _hitCount.Value(), true});
}

Engine::Vector3 BattleCardModel::GetStackOffset(bool fromTop) const {
    // With deck size 10 and index 3, the deck offset is 3 steps, (3, 4.5, 0), and the graveyard
    // offset 7 steps, (7, 10.5, 0): the pile order is reversed.
    const int k = fromTop ? _deckSize - _positionIndex : _positionIndex;
    return DeckStackOffset * static_cast<float>(k);
}

void BattleCardModel::Reinitialize(int cardId, int level, int nextCardId) {
    _cardId = cardId;
    _level = level;
    _nextCardId = nextCardId;
    _cardChanged.OnNext(cardId);
}

void BattleCardModel::Dispose() {
    _power.Dispose();
    _additivePower.Dispose();
    _hitCount.Dispose();
    _state.Dispose();
    _activated.Dispose();
    _cardChanged.Dispose();
}
