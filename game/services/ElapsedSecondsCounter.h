#pragma once

#include <functional>

// Adds up frame times and reports each new whole second once. Only a second above the last reported one is
// reported; the last reported second starts at 0, so the first tick reports a start value of 1 or more at once,
// and a long frame reports only the second it ends in.
class ElapsedSecondsCounter {
public:
    ElapsedSecondsCounter(double startSeconds, std::function<void(int)> onSecondChanged);

    void Tick(double deltaSeconds);
    double TotalSeconds() const { return _totalSeconds; }

private:
    // A double: a float total stops growing by 1/60 s steps after about 146 hours.
    double _totalSeconds;
    int _lastSecond = 0;
    std::function<void(int)> _onSecondChanged;
};
