#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Vector3.h"
#include "game/combat/AttackData.h"
#include "game/combat/IProjectileView.h"
#include "game/combat/ProjectileCollisionEvent.h"
#include "game/master/CardPalette.h"

// How a player attack moves, stepped once per frame by its view on the combat clock: it places the attack,
// switches its collider and clears its hit list through collision events, and says when the attack is done.
// Every attack lives at most 5 s of combat time.
class ProjectileMotion {
public:
    // Every shot makes one: from the block pool.
    VESSIN_BLOCK_POOLED
    using EventCallback = std::function<void(ProjectileCollisionEvent)>;
    static constexpr float kLifetime = 5.0f;

    ProjectileMotion(IProjectileView* view, const AttackData& attackData, EventCallback motionEventCallback,
                     Engine::CancellationToken ct);
    virtual ~ProjectileMotion() = default;
    ProjectileMotion(const ProjectileMotion&) = delete;
    ProjectileMotion& operator=(const ProjectileMotion&) = delete;

    // The motion of a path; any value outside the paths flies straight.
    static std::unique_ptr<ProjectileMotion> Create(ProjectilePath path, IProjectileView* view,
                                                    const AttackData& attackData, EventCallback motionEventCallback,
                                                    Engine::CancellationToken ct);

    // One frame; true when the attack is finished.
    bool UpdateMotion();
    void SetTargetPosition(Engine::Vector3 target);
    void SetPlayerPosition(Engine::Vector3 position);
    void NotifyHit() { OnHit(); }

    float RemainingLifetime() const { return remainingLifetime; }
    Engine::Vector3 Direction() const { return direction; }
    Engine::Vector3 StartPosition() const { return startPosition; }

protected:
    virtual void Begin() = 0;
    virtual bool Step() = 0;
    virtual void OnHit() = 0;
    virtual void OnTargetSet(Engine::Vector3 target) = 0;
    virtual void OnPlayerPositionSet(Engine::Vector3 position) = 0;

    void RaiseCollisionEvent(ProjectileCollisionEvent e) const {
        if (motionEventCallback) motionEventCallback(e);
    }
    // The straight and parabolic rule: an attack that may hit one target vanishes 0.1 s after its first contact.
    void CutLifetimeOnSingleHit();
    Engine::Vector3 CurrentPosition() const;
    void SetCurrentPosition(Engine::Vector3 position) const;
    static float DeltaTime();
    // (to - from) normalised, or zero when it is 1e-5 long or less.
    static Engine::Vector3 DirectionBetween(Engine::Vector3 from, Engine::Vector3 to);

    Engine::CancellationToken ct;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    Engine::Vector3 playerPosition;
    Engine::Vector3 direction;
    float remainingLifetime = kLifetime;
    int maxHitCount;
    EventCallback motionEventCallback;
    bool isStarted = false;
    IProjectileView* view;
};
