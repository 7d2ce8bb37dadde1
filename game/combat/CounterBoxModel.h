#pragma once

#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/combat/CounterUpdateMode.h"

struct CounterUpdate {
    int Value = 0;
    CounterUpdateMode Mode = CounterUpdateMode::CountUp;
};

// One coin on its way into the box: the number the box shows when it lands, and where it starts.
struct CounterDrop {
    int Value = 0;
    Engine::Vector3 Position;
};

// A battle currency: the amount owned, the total ever earned, and the streams that drive its box widget. The
// total and the value stop at the ends of the int range rather than wrap.
class CounterBoxModel : public Engine::IDisposable {
public:
    CounterBoxModel() = default;
    CounterBoxModel(const CounterBoxModel&) = delete;
    CounterBoxModel& operator=(const CounterBoxModel&) = delete;
    ~CounterBoxModel() override = default;

    int GetValue() const { return _value.Value(); }
    int GetTotal() const { return _total.Value(); }
    // Restores a saved amount: the widget jumps to it, also when it is the value already held.
    void SetValue(int value);
    void SetTotal(int total) { _total.SetValue(total); }
    // Negative to spend; only positive amounts raise the total. With `notify` the widget counts to the new value
    // (an amount of 0 too); without it the caller follows with Drop.
    void Add(int amount, bool notify);
    void Drop(int value, Engine::Vector3 position);
    // A coin arrived; the count never goes below 0.
    void CompleteDrop();
    bool HasPendingDrops() const { return _pendingDropCount > 0; }
    int PendingDropCount() const { return _pendingDropCount; }

    const Engine::ReactiveProperty<int>& Value() const { return _value; }
    const Engine::ReactiveProperty<int>& Total() const { return _total; }
    const Engine::Subject<CounterUpdate>& Updated() const { return _updated; }
    const Engine::Subject<CounterDrop>& Dropped() const { return _dropped; }

    void Dispose() override;

private:
    Engine::ReactiveProperty<int> _value{0};
    Engine::ReactiveProperty<int> _total{0};
    Engine::Subject<CounterUpdate> _updated;
    Engine::Subject<CounterDrop> _dropped;
    int _pendingDropCount = 0;
};
