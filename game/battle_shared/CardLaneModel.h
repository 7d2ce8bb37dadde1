#pragma once

#include <functional>
#include <memory>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/battle_shared/CardLaneState.h"
#include "game/battle_shared/CardLaneTiming.h"
#include "game/battle_shared/ICardActivationCount.h"

// The belt conveyor's bookkeeping: how many cards the deck holds, how many wait in the pile and lie in the
// graveyard, the phase of the lane cycle and the countdown to the next card. The cards themselves are the deck
// controller's; it keeps these counters in step with them. The pile counters never fall below 0.
class CardLaneModel : public Engine::IDisposable, public ICardActivationCount {
public:
    CardLaneModel() = default;
    CardLaneModel(const CardLaneModel&) = delete;
    CardLaneModel& operator=(const CardLaneModel&) = delete;

    // Once per fighting frame on the card clock: when the countdown runs out, onTimer, then the top card leaves
    // (onActivated with its list position). The countdown reloads while cards remain in the pile; a frame's
    // overshoot is dropped.
    void TickActivationTimer(float deltaTime, const std::function<void()>& onTimer,
                             const std::function<void(int)>& onActivated);
    // Only when no countdown runs: the next card leaves after a full interval.
    void StartActivationTimer();
    // Only when no countdown runs: the next tick fires.
    void StartActivationTimerNow();
    void SetRunning();
    void AddCards(int n);
    void OnCardToGraveyard();
    void OnCardReturnedToDeck();
    void SetTotalCardLevel(int level);
    // Stops at the largest int: enemies read only "above 0", which a wrap would turn back.
    void CountActivation();

    int InDeckCount() const { return _inDeckCount.Value(); }
    int CardCount() const { return _cardCount.Value(); }
    int GraveyardCount() const { return _graveyardCount.Value(); }
    int TotalCardLevel() const { return _totalCardLevel.Value(); }
    CardLaneState State() const { return _state.Value(); }
    float ActivationTimer() const { return _activationTimer; }
    int ActivationCount() const override { return _activationCount; }

    // Current value first, then every change.
    Engine::Observable<CardLaneState> StateChanged() const { return _state.AsObservable(); }
    Engine::Observable<int> TotalCardLevelChanged() const { return _totalCardLevel.AsObservable(); }
    Engine::Observable<int> InDeckCountChanged() const { return _inDeckCount.AsObservable(); }
    Engine::Observable<int> GraveyardCountChanged() const { return _graveyardCount.AsObservable(); }

    // Set by the battle's flow before the first tick; shared, not owned.
    const std::shared_ptr<CardLaneTiming>& Timing() const { return _timing; }
    void SetTiming(std::shared_ptr<CardLaneTiming> timing) { _timing = std::move(timing); }

    void Dispose() override;

private:
    int TakeNextCard();
    float NextCardInterval() const;

    Engine::ReactiveProperty<CardLaneState> _state{CardLaneState::Stopped};
    Engine::ReactiveProperty<int> _cardCount{0};
    Engine::ReactiveProperty<int> _inDeckCount{0};
    Engine::ReactiveProperty<int> _graveyardCount{0};
    Engine::ReactiveProperty<int> _totalCardLevel{0};
    float _activationTimer = 0.0f;
    int _activationCount = 0;
    std::shared_ptr<CardLaneTiming> _timing;
};
