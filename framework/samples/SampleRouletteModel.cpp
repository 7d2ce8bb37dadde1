#include "framework/samples/SampleRouletteModel.h"

#include <cmath>
#include <cstdint>

#include "framework/samples/SampleRouletteTable.h"

namespace BrelFramework::Fw {

namespace {
// Past this many whole sweeps in one step the surplus is taken in one go: subtracting the duration from a float
// that large would change nothing and never end.
constexpr float kMaxSweepsPerStep = 1.0e6f;
}  // namespace

void SampleRouletteModel::Begin(bool reset) {
    if (reset) {
        _elapsed = 0.0f;
        _reversed = false;
    }
    _running = true;
}

void SampleRouletteModel::Advance(float deltaTime) {
    if (!_running) return;
    _elapsed += deltaTime;
    // Without a positive duration (or with a time that is not a number) there is no sweep to finish.
    if (!(_duration > 0.0f) || !std::isfinite(_elapsed) || _elapsed < _duration) return;
    if (_elapsed / _duration > kMaxSweepsPerStep) {
        _elapsed = std::fmod(_elapsed, _duration);
        if (_elapsed == 0.0f) _elapsed = _duration;
        return;
    }
    // Stops at equality: a step that lands on a whole number of sweeps leaves one full sweep.
    do {
        _elapsed -= _duration;
        _reversed = !_reversed;
    } while (_elapsed > _duration);
}

float SampleRouletteModel::GetValue() const {
    int64_t steps = SampleRouletteTable::FloorToInt(_elapsed / _duration * 10000.0f);
    if (_pingPong && _reversed) steps = 9999 - steps;  // in 64 bits: steps may be the smallest int
    return static_cast<float>(static_cast<double>(steps) * 0.0001);
}

}  // namespace BrelFramework::Fw
