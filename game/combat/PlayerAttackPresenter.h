/*
 * Declares the link between an attack's view and its model. Dependencies lists what the scope
 * supplies, while the constructor takes the view and canvas as references that can turn up empty
 * and the rest as shared objects. The work happens in the constructor, which sets up the view and
 * subscribes, and after that in callbacks until Dispose.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/combat/IDamageTextFactory.h"
#include "game/combat/IHitEffectFactory.h"
#include "game/combat/PlayerAttackInitParam.h"
#include "game/combat/PlayerAttackModel.h"
#include "game/combat/PlayerAttackView.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/ProjectileCollisionEvent.h"

class IDamageable;
class IErasable;

// Starts a player attack from the player, and turns its contacts into damage, hit effects and damage numbers,
// each target at most once and no more than the attack's hit count.
class PlayerAttackPresenter : public Engine::IDisposable {
public:
    // One effect label serves each hit; the sound that goes with it comes from the attack's hit
    // record.
    static constexpr const char* kHitEffectLabel = "Effect/Hit";

    using Dependencies = Engine::Deps<Engine::Ref<PlayerAttackView>, PlayerAttackModel, PlayerModel, IHitEffectFactory,
                                      Engine::Ref<IMainCanvas>, IDamageTextFactory, PlayerAttackInitParam>;
    PlayerAttackPresenter(Engine::Ref<PlayerAttackView> view, std::shared_ptr<PlayerAttackModel> model,
                          std::shared_ptr<PlayerModel> playerModel, std::shared_ptr<IHitEffectFactory> hitEffectFactory,
                          Engine::Ref<IMainCanvas> mainCanvas, std::shared_ptr<IDamageTextFactory> damageTextFactory,
                          std::shared_ptr<PlayerAttackInitParam> initParam);

    void Dispose() override;

private:
    void OnAttackHit(IDamageable& target, Engine::Vector3 hitPosition, Engine::Vector3 targetPosition);
    void OnErasableHit(IErasable& erasable);
    // A HitReset event starts a new round of hits, in which earlier targets count again.
    void HandleMotionEvent(ProjectileCollisionEvent e);

    std::shared_ptr<PlayerAttackInitParam> _initParam;
    // Looked up again at each use, because the view destroys its own object when the motion ends.
    Engine::Ref<PlayerAttackView> _view;
    std::shared_ptr<PlayerAttackModel> _model;
    std::shared_ptr<IHitEffectFactory> _hitEffectFactory;
    Engine::Ref<IMainCanvas> _mainCanvas;
    // Its token covers the hit effects and damage numbers this attack asks for.
    Engine::CancellationTokenSource _cts;
    std::shared_ptr<IDamageTextFactory> _damageTextFactory;
    std::shared_ptr<PlayerModel> _playerModel;
};
