/*
 * Connects one attack's view, model and player. Contacts come in from the view, pass the model's
 * limits and go out as damage, effects and erasures. Collider changes take a longer way: the
 * motion raises an event, HandleMotionEvent writes it to the model, and the subscription made in
 * the constructor passes it back to the view. Setup has to run before those subscriptions, because
 * it creates the motion they feed.
 */
#include "game/combat/PlayerAttackPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reactive/AddTo.h"
#include "game/combat/IDamageable.h"
#include "game/combat/IErasable.h"

PlayerAttackPresenter::PlayerAttackPresenter(Engine::Ref<PlayerAttackView> view,
                                             std::shared_ptr<PlayerAttackModel> model,
                                             std::shared_ptr<PlayerModel> playerModel,
                                             std::shared_ptr<IHitEffectFactory> hitEffectFactory,
                                             Engine::Ref<ICombatCanvas> mainCanvas,
                                             std::shared_ptr<IDamageTextFactory> damageTextFactory,
                                             std::shared_ptr<PlayerAttackInitParam> initParam)
    : _initParam(std::move(initParam)),
      _view(std::move(view)),
      _model(std::move(model)),
      _hitEffectFactory(std::move(hitEffectFactory)),
      _mainCanvas(std::move(mainCanvas)),
      _damageTextFactory(std::move(damageTextFactory)),
      _playerModel(std::move(playerModel)) {
    PlayerAttackView* v = _view.Get();
    if (!v) return;
    Engine::Transform* t = v->GetTransform();
    t->SetParent(_initParam->Parent(), false);
    // Placed before Setup and the first target, because motions such as ParabolaMotion take their
    // start from the current position when a target is set.
    t->SetPosition(_playerModel->GetPosition());
    const AttackData& data = *_model->AttackData();
    // These callbacks hold a bare pointer to this presenter, so it must live as long as the view
    // can still call them.
    v->Setup([this](IDamageable& target, Engine::Vector3 hit, Engine::Vector3 at) { OnAttackHit(target, hit, at); },
             [this](IErasable& erasable) { OnErasableHit(erasable); },
             [this](ProjectileCollisionEvent e) { HandleMotionEvent(e); }, _initParam->RotateSpeed(),
             _initParam->AttackType(), data, _initParam->MoveType(), _initParam->ActivateSoundId());
    // The increase multiplies the template's own scale: 50 percent gives a factor of 1.5.
    if (data.SizeUpPercent() > 0) t->SetLocalScale(t->LocalScale() * (1.0f + data.SizeUpPercent() / 100.0f));
    // Each source hands over its current value at once: the collider goes off, the first target is (0, 0, 0),
    // and the motion learns where the player is.
    Engine::AddTo(_model->ColliderActive().Subscribe([this](const bool& on) {
        if (PlayerAttackView* shown = _view.Get()) shown->SetCollisionEnable(on);
    }),
                  v);
    Engine::AddTo(_model->TargetPosition().Subscribe([this](const Engine::Vector3& p) {
        if (PlayerAttackView* shown = _view.Get()) shown->SetTargetPosition(p);
    }),
                  v);
    Engine::AddTo(_playerModel->Position().Subscribe([this](const Engine::Vector3& p) {
        if (PlayerAttackView* shown = _view.Get()) shown->SetPlayerPosition(p);
    }),
                  v);
}

void PlayerAttackPresenter::OnAttackHit(IDamageable& target, Engine::Vector3 hitPosition,
                                        Engine::Vector3 targetPosition) {
    // Comes first so that a refused contact causes no damage, effect or number.
    if (!_model->TryAddHit(target.DamageableId())) return;
    const AttackData::Ptr data = _model->AttackData();
    target.TakeDamage(data);
    ICombatCanvas* canvas = _mainCanvas.Get();
    // Without a canvas the effect is still requested, with a null parent.
    Engine::Transform* effectParent = canvas ? canvas->GetLocator(CombatLocator::Effect) : nullptr;
    // Neither creation is awaited, so the hit is handled without waiting for them; the token lets
    // Dispose cancel those still under way.
    _hitEffectFactory->CreateAsync(HitEffectInitParam(effectParent, hitPosition, kHitEffectLabel, data->HitSoundId()),
                                   _cts.Token())
        .Forget();
    _damageTextFactory->CreateAsync(DamageTextInitParam(data->PowerAsInt(), data->IsCritical(), targetPosition),
                                    _cts.Token())
        .Forget();
}

void PlayerAttackPresenter::OnErasableHit(IErasable& erasable) {
    // The erase is used up before the target is told, and a target met with none left stays
    // untouched.
    if (_model->TryUseErase()) erasable.Erase();
}

void PlayerAttackPresenter::HandleMotionEvent(ProjectileCollisionEvent e) {
    switch (e) {
        case ProjectileCollisionEvent::HitReset:
            // Forgets the targets hit so far, so the same ones can be hit again and the maximum
            // counts from zero. Spent erases do not come back.
            _model->ResetHits();
            break;
        case ProjectileCollisionEvent::CollisionOff:
            _model->SetColliderActive(false);
            break;
        case ProjectileCollisionEvent::CollisionOn:
            _model->SetColliderActive(true);
            break;
    }
}

void PlayerAttackPresenter::Dispose() {
    // Cancelled before the source is disposed, so pending effects and damage numbers get the
    // signal.
    _cts.Cancel();
    _cts.Dispose();
    _model->Dispose();
}
