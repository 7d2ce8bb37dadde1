/*
 * Runs the visible side of a player attack. Awake hooks up the trigger, Setup supplies the
 * callbacks and creates the motion, and Update then spins the image and steps the motion until it
 * reports its end. Contacts go to the presenter's callback first and to the motion second. The
 * parts are held as references and checked at each use, so a template may lack an image, collider
 * or particles.
 */
#include "game/combat/PlayerAttackView.h"

#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/ParticleController.h"
#include "game/services/SoundUtil.h"

// The motion, callbacks, target count and finished flag are left out on purpose of the copy: they
// take their defaults, so each copy needs its own Setup.
PlayerAttackView::PlayerAttackView(const PlayerAttackView& other)
    : Component(other),
      _selfTransform(other._selfTransform),
      _attackImageTransform(other._attackImageTransform),
      _attackImage(other._attackImage),
      _attackCollision(other._attackCollision),
      _particleController(other._particleController) {}

PlayerAttackView::~PlayerAttackView() = default;

void PlayerAttackView::SetParts(Engine::RectTransform* selfTransform, Engine::Image* attackImage,
                                AttackCollision* attackCollision, ParticleController* particleController) {
    _selfTransform = selfTransform;
    _attackImage = attackImage;
    _attackImageTransform = attackImage ? attackImage->GetRectTransform() : nullptr;
    _attackCollision = attackCollision;
    _particleController = particleController;
}

void PlayerAttackView::Awake() {
    AttackCollision* collision = _attackCollision.Get();
    if (!collision) return;
    // The callbacks are read at the moment of contact, so this can be hooked up before Setup has
    // filled them; a contact before then does nothing.
    collision->Setup(
        [this](IDamageable& target, Engine::Vector3 hitPosition, Engine::Vector3 targetPosition) {
            if (onHitDamageable) onHitDamageable(target, hitPosition, targetPosition);
            // The motion hears of each damageable contact, even one the presenter refuses as a
            // repeat. It comes after the damage callback, so the hit is already dealt with when
            // the motion reacts. Erasable contacts do not reach it.
            if (motion) motion->NotifyHit();
        },
        [this](IErasable& erasable) {
            if (onHitErasable) onHitErasable(erasable);
        });
}

void PlayerAttackView::Setup(DamageableCallback onHitDamageable, ErasableCallback onHitErasable,
                             MotionEventCallback motionEventCallback, float rotateSpeed, CardActionKind attackType,
                             const AttackData& attackData, ProjectilePath moveType, SoundId activateSoundId) {
    // Fires when this view is destroyed, and ends what the motion has tied to it.
    Engine::CancellationToken ct = Engine::GetCancellationTokenOnDestroy(this);
    this->onHitDamageable = std::move(onHitDamageable);
    this->onHitErasable = std::move(onHitErasable);
    this->motionEventCallback = std::move(motionEventCallback);
    this->rotateSpeed = rotateSpeed;
    this->attackType = attackType;
    // Made after the callbacks are stored, so an event raised from here on finds its receiver.
    motion = ProjectileMotion::Create(
        moveType, this, attackData,
        [this](ProjectileCollisionEvent e) {
            if (this->motionEventCallback) this->motionEventCallback(e);
        },
        ct);
    SoundUtil::Play(activateSoundId, false, SoundKind::SE);
    if (ParticleController* particle = _particleController.Get()) particle->Play(true, 0.0f, false, nullptr);
}

void PlayerAttackView::SetCollisionEnable(bool enabled) {
    if (AttackCollision* collision = _attackCollision.Get()) collision->SetColliderEnable(enabled);
}

void PlayerAttackView::SetTargetPosition(Engine::Vector3 position) {
    // The count goes 0, 1, 2, and at 2 further positions are dropped. A call made before Setup
    // would use up a place without reaching a motion.
    if (targetSetCount > 1) return;
    if (motion) motion->SetTargetPosition(position);
    ++targetSetCount;
}

void PlayerAttackView::SetPlayerPosition(Engine::Vector3 position) {
    if (motion) motion->SetPlayerPosition(position);
}

Engine::Color PlayerAttackView::GetImageColor() const {
    Engine::Image* image = _attackImage.Get();
    return image ? image->GetColor() : Engine::Color::White();
}

void PlayerAttackView::SetImageColor(Engine::Color color) {
    if (Engine::Image* image = _attackImage.Get()) image->SetColor(color);
}

Engine::RectTransform* PlayerAttackView::SelfTransform() const {
    return _selfTransform.Get();
}

Engine::Image* PlayerAttackView::AttackImage() const {
    return _attackImage.Get();
}

void PlayerAttackView::StopParticle() {
    if (ParticleController* particle = _particleController.Get()) particle->Stop(true, false);
}

void PlayerAttackView::Update() {
    if (_finished) return;
    // The speed is per frame at 60 frames a second: a speed of 2 with a delta of 1/60 turns z by
    // -2, or -120 over a second.
    imageEuler.z += rotateSpeed * GameClocks::CombatClock().DeltaTime() * -60.0f;
    if (Engine::RectTransform* image = _attackImageTransform.Get())
        image->SetLocalRotation(Engine::Quaternion::Euler(imageEuler));
    if (motion && motion->UpdateMotion()) {
        // Keeps any later Update from stepping the ended motion or asking for destruction again.
        _finished = true;
        Engine::Object::Destroy(GetGameObject());
    }
}
