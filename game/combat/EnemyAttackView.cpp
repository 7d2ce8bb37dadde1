/*
 * Runs a projectile's object from its making to its removal. Awake wires the two colliders, Setup
 * places the object and picks the motion for its path, and Update steps that motion. A hit, an
 * erasure and a finished motion all end in Remove, where the removed flag lets only the first one
 * act.
 */
#include "game/combat/EnemyAttackView.h"

#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "game/combat/DirectAttackMotion.h"
#include "game/combat/ParabolaAttackMotion.h"
#include "game/combat/StraightAttackMotion.h"

// Copies the part references only; the callback, motion and removed flag start fresh, so a copy
// must go through Setup before it flies.
EnemyAttackView::EnemyAttackView(const EnemyAttackView& other)
    : Component(other),
      _selfTransform(other._selfTransform),
      _attackImageTransform(other._attackImageTransform),
      _attackCollision(other._attackCollision),
      _erasableCollision(other._erasableCollision) {}

EnemyAttackView::~EnemyAttackView() = default;

void EnemyAttackView::SetParts(Engine::RectTransform* selfTransform, Engine::RectTransform* attackImageTransform,
                               AttackCollision* attackCollision, ErasableCollision* erasableCollision) {
    _selfTransform = selfTransform;
    _attackImageTransform = attackImageTransform;
    _attackCollision = attackCollision;
    _erasableCollision = erasableCollision;
}

void EnemyAttackView::Awake() {
    if (_attackCollision) {
        _attackCollision->Setup(
            [this](IDamageable& target, Engine::Vector3 hit, Engine::Vector3 at) { OnHitDamageable(target, hit, at); },
            [](IErasable&) {});
        // Never a hit in the frame it was made.
        _attackCollision->SetColliderEnable(false);
    }
    // Being erased skips the hit callback, so no damage is dealt.
    if (_erasableCollision) _erasableCollision->Setup([this] { Remove(); });
}

void EnemyAttackView::Start() {
    if (_attackCollision) _attackCollision->SetColliderEnable(true);
}

void EnemyAttackView::Setup(const EnemyAttackInitParam& param, HitCallback onHit) {
    this->onHit = std::move(onHit);
    path = param.Row().MovementType;
    Engine::RectTransform* self = _selfTransform ? _selfTransform.Get() : GetRectTransform();
    // Without a transform no motion is made, and Update then does nothing.
    if (!self) return;
    // Comes before the position is read below, since with false the object keeps its local
    // placement and so moves along with its new parent.
    if (param.Parent()) self->SetParent(param.Parent(), false);
    // A Direct projectile aims at its own place under the parent, not at the player's position, so
    // this must be read before SetPosition overwrites it.
    targetPosition = path == EnemyAttackPath::Direct ? self->Position() : param.TargetPosition();
    startPosition = param.StartPosition();
    const Engine::Vector3 d = targetPosition - startPosition;
    direction = d.Magnitude() < 0.00001f ? Engine::Vector3::Zero() : d.Normalized();
    // Must precede the making of the motion, whose constructor takes the object's current position
    // as its start.
    self->SetPosition(startPosition);
    Engine::CancellationToken token = Engine::GetCancellationTokenOnDestroy(this);
    Engine::RectTransform* image = _attackImageTransform.Get();
    switch (path) {
        case EnemyAttackPath::Straight:
            motion = std::make_unique<StraightAttackMotion>(self, image, targetPosition, path, token);
            break;
        case EnemyAttackPath::Parabola:
            motion = std::make_unique<ParabolaAttackMotion>(self, image, targetPosition, path, token);
            break;
        case EnemyAttackPath::Direct:
            motion = std::make_unique<DirectAttackMotion>(self, image, targetPosition, path, token);
            break;
    }
}

void EnemyAttackView::Update() {
    if (removed || !motion) return;
    if (motion->UpdateMotion()) Remove();
}

void EnemyAttackView::OnHitDamageable(IDamageable& target, Engine::Vector3 hitPoint, Engine::Vector3 targetPosition) {
    if (removed) return;
    // The damage goes out before Remove; later contacts stop at the removed check, so one
    // projectile hits one target.
    if (onHit) onHit(target, hitPoint, targetPosition);
    Remove();
}

void EnemyAttackView::Remove() {
    if (removed) return;
    removed = true;
    // Switched off at once, so that the collider does not depend on when the object is really
    // destroyed.
    if (_attackCollision) _attackCollision->SetColliderEnable(false);
    Engine::Object::Destroy(GetGameObject());
}
