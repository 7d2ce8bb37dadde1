#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle_shared/IHpGauge.h"
#include "game/combat/AttackData.h"
#include "game/combat/IPlayerView.h"
#include "game/combat/PlayerBodyCollision.h"
#include "game/combat/PlayerJumpController.h"
#include "game/services/AnimatorStateController.h"

// The player character on the battle field: its HP gauge and shield, animations, the hurt flash and shake with
// their sounds, the jump, and the body that enemy projectiles hit.
class PlayerView : public Engine::Component, public IPlayerView {
public:
    struct Parts {
        IHpGauge* hpGauge = nullptr;
        Engine::Animator* animator = nullptr;
        Engine::CanvasGroup* damageMask = nullptr;
        Engine::RectTransform* heightRoot = nullptr;
        Engine::RectTransform* charaRoot = nullptr;
        Engine::RectTransform* charaTransform = nullptr;
        PlayerBodyCollision* bodyCollision = nullptr;
        PlayerJumpController* jumpController = nullptr;
        // Shown in place of the animated character while a jump runs; may be empty.
        Engine::GameObject* jumpPose = nullptr;
    };

    PlayerView() = default;
    PlayerView(const PlayerView& other);
    ~PlayerView() override;

    void SetParts(const Parts& parts);

    void SetHpGauge(int hp, float rate, bool keepDamage) override;
    void SetShield(int shield);
    void PlayAnimation(PlayerAnimationKind kind) override;
    void Jump(float power, std::function<void()> onReachTop) override;
    // What got past the shield: above 0 flashes, shakes and plays the hurt sound; otherwise the no-damage sound.
    void DamageAction(int damage);
    // The world position of the height root: where attacks start and enemies aim.
    Engine::Vector3 CharaWorldPosition() const;
    void Setup(std::function<void(const AttackData::Ptr&)> onDamage) { this->onDamage = std::move(onDamage); }

    const AnimatorStateController<PlayerAnimationKind>* AnimatorStates() const { return animatorStates.get(); }

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<IHpGauge> _hpGauge;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::CanvasGroup> _damageMask;
    Engine::Ref<Engine::RectTransform> _heightRoot;
    Engine::Ref<Engine::RectTransform> _charaRoot;
    Engine::Ref<Engine::RectTransform> _charaTransform;
    Engine::Ref<PlayerBodyCollision> _bodyCollision;
    Engine::Ref<PlayerJumpController> _jumpController;
    Engine::Ref<Engine::GameObject> _jumpPose;

    std::function<void(const AttackData::Ptr&)> onDamage;
    std::unique_ptr<AnimatorStateController<PlayerAnimationKind>> animatorStates;
    bool _jumpPoseShown = false;
};
