#pragma once

#include <functional>

#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/combat/AttackData.h"
#include "game/combat/PlayerState.h"

struct PlayerJumpRequest {
    float Power = 0.0f;
    std::function<void()> OnReachTop;
};

// The player character's state, shared by everything that touches the player: HP behind a shield, alive or dead,
// where it stands, and the requests that make it animate and jump.
class PlayerModel : public Engine::IDisposable {
public:
    PlayerModel() = default;
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    void SetupHp(int maxHp, float hp);
    // HP moves up or down with the maximum, within 0..maximum; the state never changes here.
    void ChangeMaxHp(int maxHp);
    // The shield takes the hit first, then the HP; Damaged tells what got past the shield (0 or less when the
    // shield took it all). Ignored while damage is blocked; a dead player still hears it.
    void ApplyDamage(const AttackData& attackData);
    void Heal(float amount);
    // Each call adds at most 999.
    void AddShield(int amount);
    void ResetShield() { _shield.SetValue(0); }
    // Only from Dead: half the maximum HP, Battle, idle.
    void Revive();

    void PlayIdle() { _idleRequested.OnNext({}); }
    void PlayAttack() { _attackRequested.OnNext({}); }
    void PlayWalk() { _walkRequested.OnNext({}); }
    void Jump(float power, std::function<void()> onReachTop);

    float GetHp() const { return _hp.Value(); }
    Engine::Vector3 GetPosition() const { return _position.Value(); }
    void SetPosition(Engine::Vector3 position) { _position.SetValue(position); }
    void SetState(PlayerState state) { _state.SetValue(state); }
    void SetDamageBlocked(bool blocked) { isDamageBlocked = blocked; }
    bool IsDamageBlocked() const { return isDamageBlocked; }

    const Engine::ReactiveProperty<PlayerState>& State() const { return _state; }
    const Engine::ReactiveProperty<float>& MaxHp() const { return _maxHp; }
    const Engine::ReactiveProperty<float>& Hp() const { return _hp; }
    const Engine::ReactiveProperty<float>& HpRate() const { return _hpRate; }
    const Engine::ReactiveProperty<int>& Shield() const { return _shield; }
    const Engine::ReactiveProperty<Engine::Vector3>& Position() const { return _position; }
    const Engine::Subject<Engine::Unit>& IdleRequested() const { return _idleRequested; }
    const Engine::Subject<Engine::Unit>& AttackRequested() const { return _attackRequested; }
    const Engine::Subject<Engine::Unit>& WalkRequested() const { return _walkRequested; }
    const Engine::Subject<PlayerJumpRequest>& JumpRequested() const { return _jumpRequested; }
    const Engine::Subject<int>& Damaged() const { return _damaged; }

    void Dispose() override;

private:
    void UpdateHpRate();

    Engine::ReactiveProperty<PlayerState> _state{PlayerState::Battle};
    Engine::ReactiveProperty<float> _maxHp{0.0f};
    Engine::ReactiveProperty<float> _hp{0.0f};
    Engine::ReactiveProperty<float> _hpRate{0.0f};
    Engine::ReactiveProperty<int> _shield{0};
    Engine::ReactiveProperty<Engine::Vector3> _position{};
    Engine::Subject<Engine::Unit> _idleRequested;
    Engine::Subject<Engine::Unit> _attackRequested;
    Engine::Subject<Engine::Unit> _walkRequested;
    Engine::Subject<PlayerJumpRequest> _jumpRequested;
    Engine::Subject<int> _damaged;
    bool isDamageBlocked = false;
};
