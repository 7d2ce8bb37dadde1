#pragma once

namespace BrelFramework::Fw {

// A value that sweeps from 0 towards 1 in `duration` seconds and, with ping-pong, back again on every second
// sweep, in steps of 0.0001, until stopped.
class SampleRouletteModel {
public:
    SampleRouletteModel(float duration, bool pingPong) : _duration(duration), _pingPong(pingPong) {}

    // With `reset` the sweep starts again from 0, forwards.
    void Begin(bool reset);
    void Advance(float deltaTime);
    float GetValue() const;
    // The value stays where it stopped.
    void Stop() { _running = false; }

    bool IsRunning() const { return _running; }
    bool IsReversed() const { return _reversed; }
    float Elapsed() const { return _elapsed; }

private:
    float _duration;
    bool _pingPong;
    float _elapsed = 0.0f;
    bool _running = false;
    bool _reversed = false;
};

}  // namespace BrelFramework::Fw
