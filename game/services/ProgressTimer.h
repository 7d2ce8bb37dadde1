#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/PooledFunction.h"

// A one-shot countdown stepped once per frame, for timed movements and fades. It runs by itself; the caller keeps
// it only to see whether it still runs (waiting with the same token: a cancelled timer keeps running = true).
class ProgressTimer {
public:
    // Starts the step loop and returns before the first step. Each step waits one frame on scaled time (so
    // nothing moves while the game is paused), takes the delta from `deltaTimeFunc` (the engine's scaled delta
    // without one), reports the elapsed fraction to `onProgress`, and after the step that reaches the end
    // (progress exactly 1) clears IsRunning and calls `onComplete`. A duration of 0 or less is one step at 1.
    // The callbacks keep their captures in pooled blocks: every enemy step and card move starts a timer.
    static std::shared_ptr<ProgressTimer> Start(float duration, Engine::CancellationToken ct,
                                                Engine::PooledFunction<void(float)> onProgress,
                                                Engine::PooledFunction<void()> onComplete,
                                                std::function<float()> deltaTimeFunc = nullptr);

    bool IsRunning() const { return _isRunning; }
    // The loop goes on from this value at its next step; the fraction is still measured against the duration.
    void SetRemaining(float seconds) { _remaining = seconds; }
    float Remaining() const { return _remaining; }

private:
    static Engine::Task<void> Run(std::shared_ptr<ProgressTimer> self, float duration, Engine::CancellationToken ct);
    float DeltaTime() const;

    bool _isRunning = false;
    float _remaining = 0.0f;
    std::function<float()> _deltaTimeFunc;
    Engine::PooledFunction<void(float)> _onProgress;
    Engine::PooledFunction<void()> _onComplete;
};
