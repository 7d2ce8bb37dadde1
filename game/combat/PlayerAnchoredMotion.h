#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "game/combat/ProjectileMotion.h"

class ProgressTimer;

// An effect shown on the player (a heal, a shield): it follows the player, its image fades out between 0.5 s and
// 1 s, its particles stop at 0.75 s, and its collider never comes on.
class PlayerAnchoredMotion : public ProjectileMotion {
public:
    using ProjectileMotion::ProjectileMotion;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kParticleSeconds = 0.75f;

protected:
    void Begin() override;
    bool Step() override { return false; }
    void OnHit() override {}
    void OnTargetSet(Engine::Vector3) override { startPosition = CurrentPosition(); }
    void OnPlayerPositionSet(Engine::Vector3 position) override { SetCurrentPosition(position); }

private:
    void StartFade();

    Engine::Color _imageColor;
    std::shared_ptr<ProgressTimer> _fadeTimer;
    std::shared_ptr<ProgressTimer> _particleTimer;
};
