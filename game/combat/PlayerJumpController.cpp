/*
 * Runs a jump as a coroutine that moves the height root once per frame on the combat clock.
 * StartJump records the callback, launch velocity and ground height, then launches JumpLoop, which
 * works on those same fields until the root is back at the ground height. The isJumping flag spans
 * the whole run and keeps a second loop from starting on the same fields.
 */
#include "game/combat/PlayerJumpController.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Application.h"
#include "game/battle_shared/GameClocks.h"

void PlayerJumpController::StartJump(float power, std::function<void()> onReachTop) {
    if (isJumping || !_heightRoot) return;
    _onReachTheTop = std::move(onReachTop);
    isJumping = true;
    velocity = power;
    // Taken before the loop moves the root: this height is both the landing test and the final
    // position.
    baseY = _heightRoot->LocalPosition().y;
    JumpLoop(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

namespace {
// Start-up sets 60; a host that set none counts as 60 too.
float FrameRate() {
    const int fps = Engine::Application::TargetFrameRate();
    return fps > 0 ? static_cast<float>(fps) : 60.0f;
}
}  // namespace

// `self` stays valid while the loop runs: destroying it cancels the token, which ends the loop at its next wait.
Engine::Task<void> PlayerJumpController::JumpLoop(PlayerJumpController* self, Engine::CancellationToken ct) {
    PausableClock& clock = GameClocks::CombatClock();
    while (true) {
        while (clock.IsPaused()) {
            auto frame = Engine::Async::NextFrame(ct);
            co_await frame;
        }
        // Fetched again on each pass, because the root may have been destroyed during the wait.
        Engine::RectTransform* root = self->_heightRoot.Get();
        if (!root) break;
        const float dt = clock.DeltaTime();
        const float old = self->velocity;
        self->velocity += dt * -kGravity;
        // True only on the step where the velocity crosses from positive to zero or below, so the
        // callback runs at most once per jump. With a power of 10 that is about 0.51 s in (10 /
        // 19.62). A power of zero or less never gets here.
        if (old > 0.0f && self->velocity <= 0.0f && self->_onReachTheTop) {
            auto onTop = self->_onReachTheTop;
            onTop();
        }
        Engine::Vector3 p = root->LocalPosition();
        // The delta times the target rate is 1 on an on-time frame, so a velocity of 10 moves the
        // root 10 units; a frame twice as long moves it 20.
        p.y += self->velocity * dt * FrameRate();
        root->SetLocalPosition(p);
        if (p.y <= self->baseY) break;
        auto frame = Engine::Async::NextFrame(ct);
        co_await frame;
    }
    // The last step usually ends below the ground height; without this snap each jump would start
    // lower than the one before.
    if (Engine::RectTransform* root = self->_heightRoot.Get()) {
        Engine::Vector3 p = root->LocalPosition();
        p.y = self->baseY;
        root->SetLocalPosition(p);
    }
    // Cleared only after landing, so a jump requested from the top callback is still dropped.
    // Emptying the callback releases whatever it captured.
    self->isJumping = false;
    self->_onReachTheTop = nullptr;
}
