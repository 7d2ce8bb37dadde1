/*
 * Shows the player and reports hits on its body. Awake builds the animation controller and hooks
 * up the body collision, Update swaps the character for the jump pose, and the remaining calls
 * pass values to the gauge, the animator, the jump controller or the tweens. Parts are checked
 * before use, so a view with missing parts skips those effects. The parts must be in place before
 * Awake, which reads two of them just once.
 */
#include "game/combat/PlayerView.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/services/SoundUtil.h"

// Copies the part references only. The damage callback, the animation controller and the pose flag
// start fresh, so a copy needs its own Awake and Setup.
PlayerView::PlayerView(const PlayerView& other)
    : Component(other),
      _hpGauge(other._hpGauge),
      _animator(other._animator),
      _damageMask(other._damageMask),
      _heightRoot(other._heightRoot),
      _charaRoot(other._charaRoot),
      _charaTransform(other._charaTransform),
      _bodyCollision(other._bodyCollision),
      _jumpController(other._jumpController),
      _jumpPose(other._jumpPose) {}

PlayerView::~PlayerView() = default;

void PlayerView::SetParts(const Parts& parts) {
    _hpGauge = parts.hpGauge;
    _animator = parts.animator;
    _damageMask = parts.damageMask;
    _heightRoot = parts.heightRoot;
    _charaRoot = parts.charaRoot;
    _charaTransform = parts.charaTransform;
    _bodyCollision = parts.bodyCollision;
    _jumpController = parts.jumpController;
    _jumpPose = parts.jumpPose;
}

void PlayerView::Awake() {
    animatorStates = std::make_unique<AnimatorStateController<PlayerAnimationKind>>(_animator.Get());
    if (PlayerBodyCollision* body = _bodyCollision.Get())
        body->Setup([this](const AttackData::Ptr& attackData) {
            // Looked up at the moment of the hit, so Setup may be called after Awake; hits before
            // that are ignored.
            if (onDamage) onDamage(attackData);
        });
}

// The jump pose stands in for the animated character in the air; the animator starts over from idle on landing.
void PlayerView::Update() {
    Engine::GameObject* pose = _jumpPose.Get();
    Engine::RectTransform* chara = _charaTransform.Get();
    if (!pose || !chara) return;
    const PlayerJumpController* jump = _jumpController.Get();
    // A missing jump controller counts as standing on the ground.
    const bool jumping = jump && jump->IsJumping();
    // Objects are switched only on the frame where a jump starts or ends, not on every frame.
    if (jumping == _jumpPoseShown) return;
    _jumpPoseShown = jumping;
    pose->SetActive(jumping);
    chara->GetGameObject()->SetActive(!jumping);
}

void PlayerView::SetHpGauge(int hp, float rate, bool keepDamage) {
    if (IHpGauge* gauge = _hpGauge.Get()) gauge->SetGauge(hp, rate, keepDamage);
}

void PlayerView::SetShield(int shield) {
    if (IHpGauge* gauge = _hpGauge.Get()) gauge->SetShield(shield);
}

void PlayerView::PlayAnimation(PlayerAnimationKind kind) {
    // Requests that arrive before Awake are dropped, not queued.
    if (animatorStates) animatorStates->Play(kind, 0, 0.0f);
}

void PlayerView::Jump(float power, std::function<void()> onReachTop) {
    if (PlayerJumpController* jump = _jumpController.Get()) jump->StartJump(power, std::move(onReachTop));
}

void PlayerView::DamageAction(int damage) {
    // The shield took the whole hit: a power of 10 against a shield of 30 arrives as -20.
    if (damage <= 0) {
        SoundUtil::Play(SoundId::SE_DefenseNoDamage, false, SoundKind::SE);
        return;
    }
    if (Engine::CanvasGroup* mask = _damageMask.Get()) {
        // The fade of an earlier hit has to stop first, or two tweens would write the same alpha
        // when hits come within 0.25 s.
        Engine::Tweens::Kill(static_cast<const Engine::Object*>(mask), false);
        mask->SetAlpha(1.0f);
        Engine::Tweens::Fade(mask, 0.0f, 0.25f).SetEase(Engine::Ease::Linear);
    }
    if (Engine::RectTransform* root = _charaRoot.Get()) {
        // Back to the rest position before a new shake: a hit during the 0.5 s of the last one
        // would otherwise shake around a displaced point.
        root->SetLocalPosition({0.0f, 0.0f, 0.0f});
        Engine::Tweens::Kill(static_cast<const Engine::Object*>(root), false);
        Engine::Tweens::ShakePosition(root, 0.5f, {10.0f, 0.0f, 0.0f}, 10, 90.0f, false, true);
    }
    SoundUtil::Play(SoundId::SE_EnemyAttack, false, SoundKind::SE);
}

// Without a height root this is the zero vector, which the presenter passes to the model like any
// other position.
Engine::Vector3 PlayerView::CharaWorldPosition() const {
    Engine::RectTransform* root = _heightRoot.Get();
    return root ? root->Position() : Engine::Vector3{};
}
