#pragma once

#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/battle/BattleCardState.h"
#include "game/battle/CardActivation.h"

// One card of the battle deck: its card, its place in the deck order, its lane state and the numbers its face
// shows (which an activation reports).
class BattleCardModel : public Engine::IDisposable {
public:
    // Between two stacked cards of the deck or graveyard pile, in the pile anchor's local units.
    static constexpr Engine::Vector3 DeckStackOffset{1.0f, 1.5f, 0.0f};

    BattleCardModel(int cardId, int level, int nextCardId);
    BattleCardModel(const BattleCardModel&) = delete;
    BattleCardModel& operator=(const BattleCardModel&) = delete;

    void StartLaneMove() { _state.SetValue(BattleCardState::LaneMoving); }
    // State Activate, then one activation with the current numbers.
    void Activate();
    void SetState(BattleCardState state) { _state.SetValue(state); }
    void SetPower(int value) { _power.SetValue(value); }
    void SetAdditivePower(int value) { _additivePower.SetValue(value); }
    void SetHitCount(int value) { _hitCount.SetValue(value); }
    void SetPositionIndex(int index) { _positionIndex = index; }
    void AddPositionIndex(int n) { _positionIndex += n; }
    void SetDeckSize(int size) { _deckSize = size; }
    // In a pile: positionIndex offsets from the deck anchor, or (deckSize - positionIndex) from the graveyard's.
    Engine::Vector3 GetStackOffset(bool fromTop) const;
    void Reinitialize(int cardId, int level, int nextCardId);

    int CardId() const { return _cardId; }
    int Level() const { return _level; }
    int NextCardId() const { return _nextCardId; }
    int PositionIndex() const { return _positionIndex; }
    int DeckSize() const { return _deckSize; }
    BattleCardState State() const { return _state.Value(); }
    int Power() const { return _power.Value(); }
    int AdditivePower() const { return _additivePower.Value(); }
    int HitCount() const { return _hitCount.Value(); }

    // Current value first, then every change.
    Engine::Observable<BattleCardState> StateChanged() const { return _state.AsObservable(); }
    Engine::Observable<int> PowerChanged() const { return _power.AsObservable(); }
    Engine::Observable<CardActivation> Activated() const { return _activated.AsObservable(); }
    Engine::Observable<int> CardChanged() const { return _cardChanged.AsObservable(); }

    void Dispose() override;

private:
    int _cardId;
    int _positionIndex = 0;
    int _level;
    int _nextCardId;
    int _deckSize = 0;
    Engine::ReactiveProperty<BattleCardState> _state{BattleCardState::InDeck};
    Engine::ReactiveProperty<int> _power{0};
    Engine::ReactiveProperty<int> _additivePower{0};
    Engine::ReactiveProperty<int> _hitCount{0};
    Engine::Subject<CardActivation> _activated;
    Engine::Subject<int> _cardChanged;
};
