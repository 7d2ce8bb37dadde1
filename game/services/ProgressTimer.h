#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/PooledCallable.h"

// A one-shot countdown stepped once per frame, for timed movements and fades. It runs by itself; the caller keeps
// it only to see whether it still runs (waiting with the same token: a cancelled timer keeps running = true).
class ProgressTimer {
public:
    // Starts the step loop and returns before the first step. Each step waits one frame on scaled time (so
    // nothing moves while the game is paused), takes the delta from `deltaTimeFunc` (the engine's scaled delta
    // without one), reports the elapsed fraction to `onProgress`, and after the step that reaches the end
    // (progress exactly 1) clears IsRunning and calls `onComplete`. A duration of 0 or less is one step at 1.
    // The callbacks' captures come from the block pool (every enemy step and card move starts a timer).
    template <class Progress, class Complete>
    static std::shared_ptr<ProgressTimer> Start(float duration, Engine::CancellationToken ct, Progress&& onProgress,
                                                Complete&& onComplete, std::function<float()> deltaTimeFunc = nullptr) {
        return Begin(duration, std::move(ct), Engine::PooledFunction<void(float)>(std::forward<Progress>(onProgress)),
                     Engine::PooledFunction<void()>(std::forward<Complete>(onComplete)), std::move(deltaTimeFunc));
    }

    bool IsRunning() const { return _isRunning; }
    // The loop goes on from this value at its next step; the fraction is still measured against the duration.
    void SetRemaining(float seconds) { _remaining = seconds; }
    float Remaining() const { return _remaining; }

private:
    static std::shared_ptr<ProgressTimer> Begin(float duration, Engine::CancellationToken ct,
                                                std::function<void(float)> onProgress, std::function<void()> onComplete,
                                                std::function<float()> deltaTimeFunc);
    static Engine::Task<void> Run(std::shared_ptr<ProgressTimer> self, float duration, Engine::CancellationToken ct);
    float DeltaTime() const;

    bool _isRunning = false;
    float _remaining = 0.0f;
    std::function<float()> _deltaTimeFunc;
    std::function<void(float)> _onProgress;
    std::function<void()> _onComplete;
};
