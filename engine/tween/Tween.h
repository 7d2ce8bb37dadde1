#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// A handle to a tween (made by Tweens). Cheap to copy; an empty handle ignores every call. Setters return the
// handle so they chain: Tweens::LocalScale(t, 1.15f, 0.12f).SetEase(Ease::OutBack).OnComplete(f).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    explicit operator bool() const { return _core != nullptr; }
    const std::shared_ptr<TweenCore>& Core() const { return _core; }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time ignores Time::TimeScale; Manual tweens only move through ManualUpdate.
    Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    Tween& SetUpdate(bool ignoreTimeScale) { return SetUpdate(UpdateType::Auto, ignoreTimeScale); }
    // Off: the tween stays (complete, at its end) until killed.
    Tween& SetAutoKill(bool autoKill);
    // The tween dies (without completing) when the object is destroyed. Tweens on a transform, a graphic or a
    // canvas group are linked to it already.
    Tween& SetLink(const Object* object);
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops it where it is, or first jumps to its end (firing OnComplete) when `complete`.
    void Kill(bool complete = false);
    // Jumps to the end state and fires OnComplete (then dies, with auto-kill).
    void Complete();
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    // Completes when the tween completes; cancelled (OperationCanceledException) when it is killed first, by
    // Kill, by its linked object's destruction or by `token`, which kills it. An empty handle completes at once.
    Task<void> ToTask(CancellationToken token = {}) const;

    // Not killed yet.
    bool IsActive() const;
    bool IsComplete() const;
    // Active, past its delay and not complete.
    bool IsPlaying() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;

protected:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace Engine
