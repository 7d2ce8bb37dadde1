#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "game/combat/AttackCollision.h"
#include "game/combat/AttackData.h"
#include "game/combat/IProjectileView.h"
#include "game/combat/ProjectileMotion.h"
#include "game/services/ParticleController.h"
#include "game/services/SoundId.h"

// The object a fired card sends out. It spins its image on the combat clock, steps its motion every frame and
// destroys itself when the motion ends; its trigger reports what it touches to the presenter's callbacks.
class PlayerAttackView : public Engine::Component, public IProjectileView {
public:
    using ErasableCallback = AttackCollision::ErasableCallback;
    using DamageableCallback = AttackCollision::DamageableCallback;
    using MotionEventCallback = ProjectileMotion::EventCallback;

    PlayerAttackView() = default;
    // A copy (Instantiate) keeps the template's references, nothing of a running attack.
    PlayerAttackView(const PlayerAttackView& other);
    ~PlayerAttackView() override;

    // Template set-up: the parts the view drives. The image transform is the image's own.
    void SetParts(Engine::RectTransform* selfTransform, Engine::Image* attackImage, AttackCollision* attackCollision,
                  ParticleController* particleController);

    void Setup(DamageableCallback onHitDamageable, ErasableCallback onHitErasable,
               MotionEventCallback motionEventCallback, float rotateSpeed, CardActionKind attackType,
               const AttackData& attackData, ProjectilePath moveType, SoundId activateSoundId);
    void SetCollisionEnable(bool enabled);
    // Only the first two targets are taken (the presenter's initial zero, then the launch's real one), so an
    // attack keeps aiming where its target stood at launch.
    void SetTargetPosition(Engine::Vector3 position);
    void SetPlayerPosition(Engine::Vector3 position);
    Engine::Color GetImageColor() const;
    void SetImageColor(Engine::Color color);

    Engine::RectTransform* SelfTransform() const override;
    Engine::Image* AttackImage() const override;
    CardActionKind AttackType() const override { return attackType; }
    void StopParticle() override;

    ProjectileMotion* Motion() const { return motion.get(); }

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> _selfTransform;
    Engine::Ref<Engine::RectTransform> _attackImageTransform;
    Engine::Ref<Engine::Image> _attackImage;
    Engine::Ref<AttackCollision> _attackCollision;
    Engine::Ref<ParticleController> _particleController;

    std::unique_ptr<ProjectileMotion> motion;
    Engine::Vector3 imageEuler{};
    DamageableCallback onHitDamageable;
    ErasableCallback onHitErasable;
    MotionEventCallback motionEventCallback;
    int targetSetCount = 0;
    float rotateSpeed = 0.0f;
    CardActionKind attackType = CardActionKind::Attack;
    bool _finished = false;
};
