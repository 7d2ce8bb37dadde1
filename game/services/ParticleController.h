#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/PooledFunction.h"
#include "engine/core/Ref.h"

// The one way game code plays a particle effect: play for a duration (or until stopped) with a completion
// callback that runs when the system reports it has stopped, stop, clear, and scale the emission settings.
// The stop report needs the controlled system on the controller's own object with the Callback stop action.
class ParticleController : public Engine::Component, public Engine::IParticleSystemStoppedReceiver {
public:
    ParticleController() = default;
    ParticleController(const ParticleController& other)
        : Component(other), _ps(other._ps), _playOnStart(other._playOnStart) {}

    void SetParticleSystem(Engine::ParticleSystem* ps) { _ps = ps; }
    void SetPlayOnStart(bool play) { _playOnStart = play; }
    // What adding the component in an editor does: takes the system on the same object and has it report its
    // stop to this controller.
    void Reset();

    // Without `restart`, while playing or counting down, only sets the remaining time (the callback stays).
    // A duration of 0 or less plays until stopped.
    void Play(bool withChildren, float duration, bool restart, Engine::PooledFunction<void()> onComplete);
    // Only while playing.
    void Stop(bool withChildren, bool clear);
    void PlayOrStop(bool play, bool withChildren, bool clear);
    void Clear(bool withChildren);
    void Hide();
    void SetStopAction(Engine::ParticleSystemStopAction action);

    void SetShapeRadius(float radius, float scale);
    void SetStartSize(float min, float max, float scale);
    void SetRateOverTime(float min, float max, float scale);
    void SetGravityModifier(float min, float max, float scale);
    // The one-argument forms multiply the own system and then every system on and below this object, so a
    // controlled system on this object is scaled twice.
    void SetShapeRadius(float scale);
    void SetStartSize(float scale);
    void SetRateOverTime(float scale);
    void SetGravityModifier(float scale);

    Engine::MinMaxCurve StartSize() const;
    Engine::MinMaxCurve RateOverTime() const;
    Engine::MinMaxCurve GravityModifier() const;
    float ShapeRadius() const;

    bool IsPlaying() const { return _isPlaying; }
    float RemainingTime() const { return _remainingTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnParticleSystemStopped() override;

private:
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ChildSystems();
    template <class F>
    void ForOwnAndChildren(F&& apply);

    Engine::Ref<Engine::ParticleSystem> _ps;
    bool _playOnStart = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _childSystems;
    bool _childrenCollected = false;
    Engine::Ref<Engine::GameObject> _cachedObject;
    bool _isPlaying = false;
    float _remainingTime = 0.0f;
    Engine::PooledFunction<void()> _onStopped;
    unsigned _plays = 0;  // Play calls so far: a stop callback that started the next effect is not put back
};
