/*
 * Moves a tween along its timeline and settles how it ends. Advance picks the time scale and calls
 * Goto, which waits out the delay, calls Startup once, turns the time into a loop and a fraction
 * for Render, and at the end fires onComplete before the end listeners. Complete is a Goto to the
 * total time, and Kill can run it first. Startup, Render and the callbacks may kill the tween, so
 * _killed is tested again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Engine {

float TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops < 1 ? 1 : loops);
}

void TweenCore::SetLink(const Object* object) {
    if (object)
        _link = object->LifeHandle();
    else
        _link.reset();
}

void TweenCore::AddEndListener(std::function<void(bool)> listener) {
    if (_completed || _killed) {
        listener(_completed);
        return;
    }
    _endListeners.push_back(std::move(listener));
}

void TweenCore::NotifyEnd(bool completed) {
    // Emptied before the calls, so a listener hears one ending even if RestartAt0 lets the tween
    // complete again.
    auto listeners = std::move(_endListeners);
    _endListeners.clear();
    for (auto& l : listeners) l(completed);
}

void TweenCore::Fire(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's ") + what + ": " + e.what());
    }
}

void TweenCore::Advance(float deltaTime, float unscaledDeltaTime) {
    if (_killed) return;
    if (LinkDead()) {
        Kill(false);
        return;
    }
    const float dt = ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // A zero delta still passes before the start, so a tween without a delay takes its start value
    // even while time stands still.
    if (!(dt > 0.0f) && _started) return;
    Goto(_time + (dt > 0.0f ? static_cast<double>(dt) : 0.0));
}

void TweenCore::Goto(double time) {
    if (_killed || _completed) return;
    if (!(time >= 0.0)) time = 0.0;
    const double total = TotalDuration();
    if (time > total) time = total;
    _time = time;
    if (time < delay) return;
    if (!_started) {
        _started = true;
        Startup();
        if (_killed) return;
    }
    const int loopCount = loops < 1 ? (loops < 0 ? -1 : 1) : loops;
    const double local = time - delay;
    const bool atEnd = loopCount > 0 && time >= total;
    int loop = 0;
    double inLoop = local;
    if (duration > 0.0f) {
        loop = Mathf::FloorToInt(local / duration);
        inLoop = local - static_cast<double>(loop) * duration;
    }
    // With duration 2 and 3 loops, time 6 divides to loop 3 at 0; the end of loop 2 is shown
    // instead.
    if (atEnd) {
        loop = loopCount - 1;
        inLoop = duration;
    }
    float fraction = duration > 0.0f ? static_cast<float>(inLoop / duration) : 1.0f;
    // Odd loops run backwards, so two yoyo loops finish on the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    Render(fraction, loop);
    if (_killed || !atEnd) return;
    _completed = true;
    Fire(onComplete, "completion callback");
    NotifyEnd(true);
    if (autoKill && !inSequence && !_killed) Kill(false);
}

void TweenCore::Complete() {
    if (_killed || _completed) return;
    // At 2.5 seconds past the delay with duration 1, loops becomes 3, which makes the total finite
    // for Goto.
    if (loops < 0) {
        // An endless tween completes at the end of its current loop.
        loops =
            duration > 0.0f ? Mathf::FloorToInt(std::max(_time - static_cast<double>(delay), 0.0) / duration) + 1 : 1;
    }
    Goto(TotalDuration());
}

void TweenCore::RestartAt0() {
    if (_killed) return;
    _time = 0.0f;
    _completed = false;
    if (_started) Render(0.0f, 0);
}

void TweenCore::Kill(bool complete) {
    if (_killed) return;
    if (complete) Complete();
    // With auto-kill on, Complete has already come back through Kill.
    if (_killed) return;
    _killed = true;
    OnKilled();
    Fire(onKill, "kill callback");
    if (!_completed) NotifyEnd(false);
}

}  // namespace Engine
