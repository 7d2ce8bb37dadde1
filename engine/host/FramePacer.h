#pragma once

#include <functional>

#include "engine/host/FrameStats.h"

namespace Engine {

// Measures each frame and, with a frame-rate cap, sleeps what is left of the frame's period. The clock and the
// sleep can be replaced (tests); by default they are the steady clock and the thread's sleep.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds
    using Sleep = std::function<void(double)>;  // seconds
    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    // Frames per second to hold to; 0 or less: no cap.
    void SetTargetFrameRate(double fps) { _targetFps = fps; }
    double TargetFrameRate() const { return _targetFps; }

    // The start of a frame; returns the real seconds since the previous start (the cap's period, or 1/60 s, for
    // the first frame). The previous frame's timings are complete now and are returned by Last().
    double BeginFrame();
    // The frame's work is done; what follows is waiting for the display.
    void EndWork();
    // Sleeps until one period after the frame's start when a cap applies. A frame that ran late does not make
    // the next ones hurry.
    void WaitForNextFrame();

    const FrameTimes& Last() const { return _last; }
    bool HasLast() const { return _hasLast; }

private:
    Clock _clock;
    Sleep _sleep;
    double _targetFps = 60.0;
    double _frameStart = 0.0;
    double _workEnd = 0.0;
    bool _started = false;
    bool _hasLast = false;
    FrameTimes _last;
};

}  // namespace Engine
