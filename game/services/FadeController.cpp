/*
 * Moves the alpha of an image along a timer and completes when the timer stops. Both fades go
 * through Run, which sets the running flag around the timed part, while FadeAsync gives the timer
 * its callbacks and waits. A fade starts from the alpha last written, so one from 0.25 to 1 still
 * takes the full duration.
 */
#include "game/services/FadeController.h"

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "game/services/ProgressTimer.h"

Engine::Task<void> FadeController::FadeIn(Engine::CancellationToken ct) {
    return Run(Engine::Ref<FadeController>(this), 1.0f, std::move(ct));
}

Engine::Task<void> FadeController::FadeOut(Engine::CancellationToken ct) {
    return Run(Engine::Ref<FadeController>(this), 0.0f, std::move(ct));
}

void FadeController::SetActive(bool active) {
    GetGameObject()->SetActive(active);
}

void FadeController::SetAlpha(float alpha) {
    if (Engine::Image* image = _image.Get()) image->SetAlpha(alpha);
    _currentAlpha = alpha;
}

Engine::Task<void> FadeController::Run(Engine::Ref<FadeController> self, float target, Engine::CancellationToken ct) {
    self->_isRunning = true;
    Engine::Task<void> fade = FadeAsync(self, self->_currentAlpha, target, ct);
    co_await fade;
    self->_isRunning = false;
}

Engine::Task<void> FadeController::FadeAsync(Engine::Ref<FadeController> self, float sAlpha, float eAlpha,
                                             Engine::CancellationToken ct) {
    // The callbacks go through the checked handle: a controller destroyed mid-fade ends the timer, not memory.
    auto onProgress = [self, sAlpha, eAlpha](float progress) { self->SetAlpha(sAlpha + (eAlpha - sAlpha) * progress); };
    // Writes the exact end value first, because the test below reads _currentAlpha: a fade to 0
    // switches the object off, a fade to 1 leaves it on.
    auto onComplete = [self, eAlpha] {
        self->SetAlpha(eAlpha);
        self->SetActive(!Engine::Mathf::Approximately(self->_currentAlpha, 0.0f));
    };
    std::shared_ptr<ProgressTimer> timer = ProgressTimer::Start(kDuration, ct, onProgress, onComplete);
    // A raw pointer is enough for the predicate, as the local timer keeps the object alive across
    // the wait.
    const ProgressTimer* raw = timer.get();
    auto finished = Engine::Async::WaitUntil([raw] { return !raw->IsRunning(); }, ct);
    co_await finished;
}
