#include "game/services/ProgressTimer.h"

#include <algorithm>

#include "engine/async/Async.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Time.h"

std::shared_ptr<ProgressTimer> ProgressTimer::Start(float duration, Engine::CancellationToken ct,
                                                    Engine::PooledFunction<void(float)> onProgress,
                                                    Engine::PooledFunction<void()> onComplete,
                                                    std::function<float()> deltaTimeFunc) {
    // From the block pool: every enemy step starts one.
    auto timer = Engine::MakePooledShared<ProgressTimer>();
    timer->_onProgress = std::move(onProgress);
    timer->_onComplete = std::move(onComplete);
    timer->_deltaTimeFunc = std::move(deltaTimeFunc);
    timer->_isRunning = true;
    Run(timer, duration, std::move(ct)).Forget();
    return timer;
}

float ProgressTimer::DeltaTime() const {
    return _deltaTimeFunc ? _deltaTimeFunc() : Engine::Time::DeltaTime();
}

Engine::Task<void> ProgressTimer::Run(std::shared_ptr<ProgressTimer> self, float duration,
                                      Engine::CancellationToken ct) {
    // Forget runs the body up to the first wait at once; the first step still comes a frame later.
    // No length (0, negative or NaN) is one step at progress 1: the fraction would divide by it.
    const bool hasLength = duration > 0.0f;
    self->_remaining = hasLength ? duration : 0.0f;
    while (true) {
        auto frame = Engine::Async::Delay(0.001, Engine::DelayType::Scaled, ct);
        co_await frame;
        self->_remaining = hasLength ? std::max(self->_remaining - self->DeltaTime(), 0.0f) : 0.0f;
        if (ct.IsCancellationRequested()) break;
        if (self->_onProgress) self->_onProgress(hasLength ? 1.0f - self->_remaining / duration : 1.0f);
        if (self->_remaining > 0.0f) continue;
        self->_isRunning = false;
        if (self->_onComplete) self->_onComplete();
        break;
    }
    // What the callbacks hold goes with the loop.
    self->_onProgress = nullptr;
    self->_onComplete = nullptr;
    self->_deltaTimeFunc = nullptr;
}
