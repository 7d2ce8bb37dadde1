/*
 * Connects model and view in the constructor and then works only through callbacks. A hit on the
 * view goes to ApplyDamage, and the resulting shield, HP, state and damage changes come back to
 * the view through subscriptions. The character's position travels the other way, read from the
 * view each frame and written to the model. The handlers fetch the view from its Ref on each call,
 * so they do nothing once it is gone.
 */
#include "game/combat/PlayerPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/EveryUpdate.h"
#include "framework/core/TransformUtility.h"
#include "game/combat/CombatArithmetic.h"

PlayerPresenter::PlayerPresenter(Engine::Ref<PlayerView> view, std::shared_ptr<PlayerModel> model,
                                 std::shared_ptr<PlayerInitParam> initParam)
    : _initParam(std::move(initParam)), _view(std::move(view)), _model(std::move(model)) {
    // Without a view nothing is subscribed, and the model runs with no display.
    PlayerView* v = _view.Get();
    if (!v) return;
    if (Engine::Transform* parent = _initParam->Parent())
        BrelFramework::Fw::TransformUtility::SetParentComponentUnderComponent(v, parent, false);
    // Ties each subscription to the view, so they end when it is destroyed.
    auto bind = [v](Engine::DisposablePtr subscription) { Engine::AddTo(std::move(subscription), v); };
    // Only Dead has an animation here; the way back to Battle is shown by the idle request that
    // Revive sends.
    bind(_model->State().Subscribe([this](const PlayerState& state) {
        if (PlayerView* shown = _view.Get(); shown && state == PlayerState::Dead)
            shown->PlayAnimation(PlayerAnimationKind::Dead);
    }));
    // HP and rate both need a subscription, because the model writes HP first. A drop from 100 to
    // 80 of 100 draws 80 with the old rate 1.0, then 80 with 0.8. When full HP grows with its
    // maximum the rate stays 1, and the HP handler brings the new number.
    bind(_model->HpRate().Subscribe([this](const float& rate) {
        if (PlayerView* shown = _view.Get()) shown->SetHpGauge(CombatArithmetic::Truncate(_model->GetHp()), rate, true);
    }));
    bind(_model->Hp().Subscribe([this](const float& hp) {
        if (PlayerView* shown = _view.Get())
            shown->SetHpGauge(CombatArithmetic::Truncate(hp), _model->HpRate().Value(), true);
    }));
    bind(_model->Shield().Subscribe([this](const int& shield) {
        if (PlayerView* shown = _view.Get()) shown->SetShield(shield);
    }));
    // Builds one handler per animation; the kind is captured by value because the handler outlives
    // this call.
    auto play = [this](PlayerAnimationKind kind) {
        return [this, kind](const Engine::Unit&) {
            if (PlayerView* shown = _view.Get()) shown->PlayAnimation(kind);
        };
    };
    bind(_model->IdleRequested().Subscribe(play(PlayerAnimationKind::Idle)));
    bind(_model->AttackRequested().Subscribe(play(PlayerAnimationKind::Attack)));
    bind(_model->WalkRequested().Subscribe(play(PlayerAnimationKind::Walk)));
    bind(_model->JumpRequested().Subscribe([this](const PlayerJumpRequest& jump) {
        if (PlayerView* shown = _view.Get()) shown->Jump(jump.Power, jump.OnReachTop);
    }));
    // Values of zero or less are passed on too: the view answers them with the no-damage sound.
    bind(_model->Damaged().Subscribe([this](const int& damage) {
        if (PlayerView* shown = _view.Get()) shown->DamageAction(damage);
    }));
    // Writes to the model only when the position changed. The flag lets the first reading through
    // even if it equals the zero vector that _lastPosition starts with.
    bind(Engine::UpdateAsObservable(v).Subscribe([this](const long long&) {
        PlayerView* shown = _view.Get();
        if (!shown) return;
        const Engine::Vector3 position = shown->CharaWorldPosition();
        if (_positionRead && position == _lastPosition) return;
        _positionRead = true;
        _lastPosition = position;
        _model->SetPosition(position);
    }));
    // An empty attack pointer is dropped here, before it is dereferenced.
    v->Setup([this](const AttackData::Ptr& attackData) {
        if (attackData) _model->ApplyDamage(*attackData);
    });
}

// The model is disposed along with the presenter, so its other holders get no further changes from
// it either.
void PlayerPresenter::Dispose() {
    _cts.Cancel();
    _cts.Dispose();
    _model->Dispose();
}
