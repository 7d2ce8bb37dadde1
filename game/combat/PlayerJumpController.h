#pragma once

#include <functional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

// Jumps the player on the combat clock: a rise of `power` local units per frame at 60 frames a second, less
// 19.62 per second, back down to where it started. A request during a jump is dropped with its callback.
class PlayerJumpController : public Engine::Component {
public:
    static constexpr float kGravity = 19.62f;

    PlayerJumpController() = default;
    PlayerJumpController(const PlayerJumpController& other) : Component(other), _heightRoot(other._heightRoot) {}

    void SetHeightRoot(Engine::RectTransform* heightRoot) { _heightRoot = heightRoot; }
    void StartJump(float power, std::function<void()> onReachTop);
    bool IsJumping() const { return isJumping; }

private:
    static Engine::Task<void> JumpLoop(PlayerJumpController* self, Engine::CancellationToken ct);

    Engine::Ref<Engine::RectTransform> _heightRoot;
    bool isJumping = false;
    float velocity = 0.0f;
    float baseY = 0.0f;
    std::function<void()> _onReachTheTop;
};
