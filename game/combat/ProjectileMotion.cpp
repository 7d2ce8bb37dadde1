/*
 * Provides the shared frame step, lifetime and aiming of the player's attacks, and picks the
 * subclass for a path. UpdateMotion starts the motion on its first call, ages it, and leaves the
 * movement to the subclass's Step. Target and player positions are stored here before the subclass
 * hooks hear of them. Positions are read and written through the view's transform.
 */
#include "game/combat/ProjectileMotion.h"

#include "engine/core/RectTransform.h"
#include "game/battle_shared/GameClocks.h"
#include "game/combat/BoomerangMotion.h"
#include "game/combat/DirectMotion.h"
#include "game/combat/ParabolaMotion.h"
#include "game/combat/PlayerAnchoredMotion.h"
#include "game/combat/StraightMotion.h"

ProjectileMotion::ProjectileMotion(IProjectileView* view, const AttackData& attackData,
                                   EventCallback motionEventCallback, Engine::CancellationToken ct)
    : ct(std::move(ct)),
      maxHitCount(attackData.MaxHitCount()),
      motionEventCallback(std::move(motionEventCallback)),
      view(view) {
    // Read once, so the view must already stand at its launch point when the motion is made.
    startPosition = CurrentPosition();
}

std::unique_ptr<ProjectileMotion> ProjectileMotion::Create(ProjectilePath path, IProjectileView* view,
                                                           const AttackData& attackData,
                                                           EventCallback motionEventCallback,
                                                           Engine::CancellationToken ct) {
    switch (path) {
        case ProjectilePath::Parabola:
            return std::make_unique<ParabolaMotion>(view, attackData, std::move(motionEventCallback), std::move(ct));
        case ProjectilePath::Boomerang:
            return std::make_unique<BoomerangMotion>(view, attackData, std::move(motionEventCallback), std::move(ct));
        case ProjectilePath::Direct:
            return std::make_unique<DirectMotion>(view, attackData, std::move(motionEventCallback), std::move(ct));
        case ProjectilePath::Player:
            return std::make_unique<PlayerAnchoredMotion>(view, attackData, std::move(motionEventCallback),
                                                          std::move(ct));
        default:
            return std::make_unique<StraightMotion>(view, attackData, std::move(motionEventCallback), std::move(ct));
    }
}

bool ProjectileMotion::UpdateMotion() {
    // Begin waits for the first update because a virtual call from the base constructor would not
    // reach the subclass. It also lets the target and player position be set beforehand.
    if (!isStarted) {
        isStarted = true;
        Begin();
    }
    // Age is checked before the movement, so the frame that uses up the lifetime no longer moves
    // the attack. With 0.1 s left and frames of 0.04 s, the third update returns true.
    remainingLifetime -= DeltaTime();
    if (remainingLifetime <= 0.0f) return true;
    return Step();
}

void ProjectileMotion::SetTargetPosition(Engine::Vector3 target) {
    targetPosition = target;
    // Measured from the launch point, not the current position, so a new target in mid-flight
    // gives the line from the start. It is set before the hook, which can then read the new
    // direction.
    direction = DirectionBetween(startPosition, target);
    OnTargetSet(target);
}

void ProjectileMotion::SetPlayerPosition(Engine::Vector3 position) {
    playerPosition = position;
    OnPlayerPositionSet(position);
}

void ProjectileMotion::CutLifetimeOnSingleHit() {
    // This can only shorten the lifetime: a further contact with 0.05 s left does not stretch it
    // back to 0.1.
    if (maxHitCount == 1 && remainingLifetime > 0.1f) remainingLifetime = 0.1f;
}

// Without a view or transform this gives the zero vector, and SetCurrentPosition does nothing.
Engine::Vector3 ProjectileMotion::CurrentPosition() const {
    Engine::Transform* t = view ? view->SelfTransform() : nullptr;
    return t ? t->Position() : Engine::Vector3{};
}

void ProjectileMotion::SetCurrentPosition(Engine::Vector3 position) const {
    if (Engine::Transform* t = view ? view->SelfTransform() : nullptr) t->SetPosition(position);
}

float ProjectileMotion::DeltaTime() {
    return GameClocks::CombatClock().DeltaTime();
}

Engine::Vector3 ProjectileMotion::DirectionBetween(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    // The threshold keeps a target on top of the start from causing a division by zero. A
    // difference of (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
    return length <= 1e-5f ? Engine::Vector3{} : d / length;
}
