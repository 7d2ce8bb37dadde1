/*
 * Runs the countdown that sends cards out of the pile and keeps the lane's state in step with its
 * counts. A card leaves through TickActivationTimer, and later calls report it reaching the
 * graveyard and returning to the deck.
 */
#include "game/battle_shared/CardLaneModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace {

// Adds in unsigned arithmetic, where overflow wraps and is well defined.
int Wrapped(int value, int add) {
    return static_cast<int>(static_cast<uint32_t>(value) + static_cast<uint32_t>(add));
}

}  // namespace

float CardLaneModel::NextCardInterval() const {
    if (_timing) return _timing->NextCardInterval;
    // A tick before the flow set the timing would read a missing record.
    Engine::Log::Error("CardLaneModel: no lane timing set; the countdown does not start");
    // Zero means no countdown, so the timer stays idle.
    return 0.0f;
}

void CardLaneModel::TickActivationTimer(float deltaTime, const std::function<void()>& onTimer,
                                        const std::function<void(int)>& onActivated) {
    const CardLaneState state = _state.Value();
    if (state == CardLaneState::Stopped || state == CardLaneState::AllInGraveyard) return;
    // A timer at 0 or below is idle, not due.
    if (_inDeckCount.Value() == 0 || _activationTimer <= 0.0f) return;
    _activationTimer -= deltaTime;
    if (_activationTimer > 0.0f) return;
    if (onTimer) onTimer();
    const int n = TakeNextCard();
    // With 3 cards in the pile, n is 2 and the countdown reloads. With 1 card, n is 0 and the
    // timer stays at or below 0, so StartActivationTimer can start it again.
    if (n >= 1) _activationTimer = NextCardInterval();
    if (onActivated) onActivated(n);
}

void CardLaneModel::StartActivationTimer() {
    if (_activationTimer <= 0.0f) _activationTimer = NextCardInterval();
}

void CardLaneModel::StartActivationTimerNow() {
    // Must be above 0, or the tick would take it for idle.
    if (_activationTimer <= 0.0f) _activationTimer = 0.01f;
}

void CardLaneModel::SetRunning() {
    _state.SetValue(CardLaneState::Running);
}

void CardLaneModel::AddCards(int n) {
    _cardCount.SetValue(Wrapped(_cardCount.Value(), n));
    _inDeckCount.SetValue(std::max(Wrapped(_inDeckCount.Value(), n), 0));
}

void CardLaneModel::OnCardToGraveyard() {
    _graveyardCount.SetValue(std::max(Wrapped(_graveyardCount.Value(), 1), 0));
    // This state halts the countdown until another call changes it.
    if (_graveyardCount.Value() >= _cardCount.Value()) _state.SetValue(CardLaneState::AllInGraveyard);
}

void CardLaneModel::OnCardReturnedToDeck() {
    _graveyardCount.SetValue(std::max(_graveyardCount.Value() - 1, 0));
    _inDeckCount.SetValue(std::max(Wrapped(_inDeckCount.Value(), 1), 0));
    // Unlike AllInGraveyard, this state lets the countdown run on.
    if (_inDeckCount.Value() >= _cardCount.Value()) _state.SetValue(CardLaneState::AllInDeck);
}

void CardLaneModel::SetTotalCardLevel(int level) {
    _totalCardLevel.SetValue(level);
}

void CardLaneModel::CountActivation() {
    if (_activationCount < std::numeric_limits<int>::max()) ++_activationCount;
}

// The count after the removal is also the top card's zero-based position.
int CardLaneModel::TakeNextCard() {
    _state.SetValue(CardLaneState::Running);
    _inDeckCount.SetValue(std::max(_inDeckCount.Value() - 1, 0));
    return _inDeckCount.Value();
}

void CardLaneModel::Dispose() {
    _state.Dispose();
    _cardCount.Dispose();
    _inDeckCount.Dispose();
    _graveyardCount.Dispose();
    _totalCardLevel.Dispose();
}
