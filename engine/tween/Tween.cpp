/*
 * Passes a handle's calls on to the tween state that it shares with its copies, testing for an
 * empty handle first. Setters change that shared state, and the delay and loop count are frozen
 * once the tween has started, because Goto measures its position against them. Kill, Complete and
 * ManualUpdate hand control to TweenCore, while ToTask turns its end notification into a task.
 */
#include "engine/tween/Tween.h"

#include "engine/async/TaskCompletionSource.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays fail the comparison and become 0.
    if (_core && !_core->IsStarted()) _core->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core && !_core->IsStarted()) {
        // -5 becomes -1 (endless) and 0 becomes a single loop.
        _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    if (_core) {
        _core->updateType = type;
        _core->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (_core) _core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetLink(const Object* object) {
    if (_core) _core->SetLink(object);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (_core) _core->target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core) _core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

void Tween::Complete() {
    if (_core) _core->Complete();
}

void Tween::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    // A tween inside a sequence ignores this, so that only the sequence moves it.
    if (_core && !_core->inSequence) _core->Advance(deltaTime, unscaledDeltaTime);
}

Task<void> Tween::ToTask(CancellationToken token) const {
    TaskCompletionSource<void> done;
    if (!_core) {
        done.TrySetResult();
        return done.GetTask();
    }
    // The listener is added before the token is registered, so both share this holder, which is
    // filled in below.
    auto registration = MakePooledShared<CancellationTokenRegistration>();
    _core->AddEndListener([done, registration](bool completed) mutable {
        registration->Dispose();
        if (completed)
            done.TrySetResult();
        else
            done.TrySetCanceled();
    });
    // On an ended tween the listener has already run, and nothing would dispose a registration
    // made now.
    if (token.CanBeCanceled() && !done.IsCompleted()) {
        // Weak, so that the token's callback doesn't keep the tween alive.
        std::weak_ptr<TweenCore> weak = _core;
        *registration = token.Register([weak] {
            if (auto core = weak.lock()) core->Kill(false);
        });
    }
    return done.GetTask();
}

bool Tween::IsActive() const {
    return _core && !_core->IsKilled();
}
bool Tween::IsComplete() const {
    return _core && _core->IsCompleted();
}

bool Tween::IsPlaying() const {
    return IsActive() && !_core->IsCompleted() && _core->Elapsed() >= _core->delay && _core->IsStarted();
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0.0f;
    // The total includes the delay, so it is taken off: delay 1, duration 2 and 3 loops give 6.
    return includeLoops ? _core->TotalDuration() - _core->delay : _core->duration;
}

float Tween::Elapsed() const {
    return _core ? _core->Elapsed() : 0.0f;
}

}  // namespace Engine
