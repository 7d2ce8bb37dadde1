/*
 * Times frames and sleeps off what is left of a capped frame's period. A frame runs BeginFrame,
 * EndWork, then WaitForNextFrame; the next BeginFrame closes the timings of the one before.
 */
#include "engine/host/FramePacer.h"

#include <chrono>
#include <thread>

namespace Engine {

FramePacer::FramePacer()
    : FramePacer(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(Clock clock, Sleep sleep) : _clock(std::move(clock)), _sleep(std::move(sleep)) {}

double FramePacer::BeginFrame() {
    const double now = _clock();
    double delta = _targetFps > 0.0 ? 1.0 / _targetFps : 1.0 / 60.0;
    if (_started) {
        delta = now - _frameStart;
        if (delta < 0.0) delta = 0.0;
        // Without an EndWork call _workEnd still lies before the frame's start, and the whole
        // frame counts as work.
        const double work = _workEnd >= _frameStart ? _workEnd - _frameStart : delta;
        _last = FrameTimes{work * 1000.0, 0.0, delta * 1000.0};
        _hasLast = true;
    }
    _started = true;
    _frameStart = now;
    _workEnd = now - 1.0;  // not ended yet
    return delta;
}

void FramePacer::EndWork() {
    _workEnd = _clock();
}

void FramePacer::WaitForNextFrame() {
    if (!(_targetFps > 0.0) || !_started) return;
    // At 50 fps, a frame started at 10.000 with the clock now at 10.015 has 0.005 s left.
    const double left = _frameStart + 1.0 / _targetFps - _clock();
    if (left > 0.0) _sleep(left);
}

}  // namespace Engine
