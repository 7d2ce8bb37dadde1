#pragma once

#include <functional>

// A whole-second countdown: reports each new whole second left (0 once under one second remains, never
// below), and stops when nothing remains.
class CountdownTimer {
public:
    CountdownTimer(int maxSeconds, std::function<void(int)> onSecondChanged);

    void Tick(float deltaSeconds);
    // Back to full length, reporting it.
    void Reset();
    // Never above the full length.
    void AddTime(float seconds);

    float Remaining() const { return _remaining; }
    int MaxSeconds() const { return _maxSeconds; }

private:
    int _maxSeconds;
    float _remaining;
    int _lastSecond;
    std::function<void(int)> _onSecondChanged;
};
