/*
 * Moves a shown number to its target by single steps or by interpolation. SetTarget only records
 * the goal; Tick and JumpToTarget change the number and notify the handlers.
 */
#include "game/services/NumberCountAnimator.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Mathf.h"

void NumberCountAnimator::SetTarget(int value) {
    _target = std::max(value, 0);
    _elapsed = 0.0f;
    _start = _current;
}

void NumberCountAnimator::JumpToTarget() {
    _current = _target;
    _elapsed = _duration;
    Notify();
}

void NumberCountAnimator::Tick(float delta) {
    if (_current == _target) return;
    // A negative start (shown before a clamp) and a large target could overflow 32 bits.
    const int64_t d = static_cast<int64_t>(_target) - static_cast<int64_t>(_start);
    // Measured from _start, not _current, so one count keeps one mode to its end: 0 to 29 steps, 0
    // to 30 interpolates.
    if (d > -StepThreshold && d < StepThreshold) {
        _current += d < 0 ? -1 : 1;
    } else {
        _elapsed = std::min(_elapsed + delta, _duration);
        if (_elapsed >= _duration) {
            // Assigned directly, so float rounding can't leave the count beside its target.
            _current = _target;
        } else {
            const float value = (_elapsed / _duration) * static_cast<float>(d) + static_cast<float>(_start);
            _current = Engine::Mathf::SaturatingTruncate<int>(value);
        }
    }
    Notify();
}

void NumberCountAnimator::Notify() const {
    for (const Handler& handler : _valueChanged)
        if (handler) handler(_current);
}
