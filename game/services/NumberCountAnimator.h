#pragma once

#include <functional>
#include <vector>

// Rolls a shown whole number towards a target: a distance under 30 ticks one unit per frame, a longer one runs
// linearly over the duration. The owner ticks it every frame and writes each new number where it is shown.
class NumberCountAnimator {
public:
    using Handler = std::function<void(int)>;

    static constexpr int StepThreshold = 30;

    NumberCountAnimator() : NumberCountAnimator(1.0f) {}
    explicit NumberCountAnimator(float duration) : _elapsed(duration), _duration(duration) {}

    int Current() const { return _current; }
    int Target() const { return _target; }
    bool IsCounting() const { return _current != _target; }

    // Handlers are called in the order they were added, with every new number.
    void AddValueChanged(Handler handler) { _valueChanged.push_back(std::move(handler)); }

    // Counting starts again from the number shown; a negative target is 0.
    void SetTarget(int value);
    void JumpToTarget();
    void Tick(float delta);

private:
    void Notify() const;

    int _current = 0;
    int _start = 0;
    int _target = 0;
    float _elapsed;
    float _duration;
    std::vector<Handler> _valueChanged;
};
