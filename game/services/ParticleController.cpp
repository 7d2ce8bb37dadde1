/*
 * Drives one particle system from Play to its stop report. Play switches the object on and stores
 * the callback and the remaining time; Update counts that time down and calls Stop, which asks the
 * system to stop. The end arrives through OnParticleSystemStopped, which switches the object off
 * and runs the callback. The settings methods work apart from this cycle.
 */
#include "game/services/ParticleController.h"

#include "engine/core/Time.h"

void ParticleController::Reset() {
    _ps = GetComponent<Engine::ParticleSystem>();
    // Our systems have no sub-emitters, so the stop always reports back.
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Main().StopAction = Engine::ParticleSystemStopAction::Callback;
}

void ParticleController::Awake() {
    _cachedObject = GetGameObject();
}

void ParticleController::Start() {
    if (_playOnStart) Play(true, 0.0f, false, nullptr);
}

void ParticleController::Update() {
    // Zero or less means no countdown, so an effect played with duration 0 is not stopped from
    // here.
    if (_remainingTime <= 0.0f) return;
    _remainingTime -= Engine::Time::DeltaTime();
    if (_remainingTime <= 0.0f) Stop(true, false);
}

void ParticleController::Play(bool withChildren, float duration, bool restart,
                              Engine::PooledFunction<void()> onComplete) {
    // An effect already under way takes only the new time: passing 0 turns a timed effect into one
    // that plays until stopped, and the onComplete given here is dropped.
    if (!restart && (_isPlaying || _remainingTime > 0.0f)) {
        _remainingTime = duration;
        return;
    }
    // Covers a Play that comes before Awake has filled the reference.
    if (!_cachedObject) _cachedObject = GetGameObject();
    if (Engine::GameObject* go = _cachedObject.Get()) go->SetActive(true);
    _onStopped = std::move(onComplete);
    // Counted only on a full start; the early return above leaves the callback alone, so it must
    // not count.
    ++_plays;
    _remainingTime = duration;
    _isPlaying = true;
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Play(withChildren);
}

void ParticleController::Stop(bool withChildren, bool clear) {
    // A second Stop does nothing, even with clear set: particles left by a Stop without clear have
    // to go through Clear.
    if (!_isPlaying) return;
    _isPlaying = false;
    Engine::ParticleSystem* ps = _ps.Get();
    if (!ps) return;
    ps->Stop(withChildren);
    if (clear) ps->Clear(withChildren);
}

void ParticleController::PlayOrStop(bool play, bool withChildren, bool clear) {
    if (play)
        Play(withChildren, 0.0f, false, nullptr);
    else
        Stop(withChildren, clear);
}

void ParticleController::Clear(bool withChildren) {
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Clear(withChildren);
}

void ParticleController::Hide() {
    if (Engine::GameObject* go = _cachedObject.Get()) go->SetActive(false);
}

void ParticleController::SetStopAction(Engine::ParticleSystemStopAction action) {
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Main().StopAction = action;
}

void ParticleController::OnParticleSystemStopped() {
    // Cleared here as well, because a system that ends by itself does not pass through Stop.
    _isPlaying = false;
    // Switched off before the callback runs: a callback that calls Play switches the object on
    // again, and doing this afterwards would hide the new effect.
    if (Engine::GameObject* go = _cachedObject.Get()) go->SetActive(false);
    if (!_onStopped) return;
    // Kept for a later stop. Moved out while it runs, as it may start the next effect and bring its own, and put
    // back unless it did: a copy would ask the heap for the callable at every stop.
    const std::shared_ptr<Engine::LifeBlock> life = LifeHandle();
    const unsigned plays = _plays;
    Engine::PooledFunction<void()> callback = std::move(_onStopped);  // leaves it empty
    callback();
    // The callback may destroy this controller, so the separately held life block is checked
    // before any member is read. If the callback started an effect, _plays has moved on, say from
    // 3 to 4, and the callback stored by that Play stays.
    if (life->object && _plays == plays) _onStopped = std::move(callback);
}

const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleController::ChildSystems() {
    // A flag rather than an empty list marks the search as done, so an object without systems is
    // not searched again. Systems added after the first call are not picked up.
    if (!_childrenCollected) {
        _childrenCollected = true;
        for (Engine::ParticleSystem* ps : GetGameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
            _childSystems.emplace_back(ps);
    }
    return _childSystems;
}

template <class F>
void ParticleController::ForOwnAndChildren(F&& apply) {
    // With a scale of 2, a controlled system on this object goes from 1 to 4: once here and once
    // through the child list.
    if (Engine::ParticleSystem* ps = _ps.Get()) apply(*ps);
    for (const auto& child : ChildSystems())
        if (Engine::ParticleSystem* ps = child.Get()) apply(*ps);
}

// Sets the value outright, so repeating the call gives the same result, unlike the one-argument
// form, which multiplies what is there.
void ParticleController::SetShapeRadius(float radius, float scale) {
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Shape().Radius = radius * scale;
}

void ParticleController::SetStartSize(float min, float max, float scale) {
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Main().StartSize = {min * scale, max * scale};
}

void ParticleController::SetRateOverTime(float min, float max, float scale) {
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Emission().RateOverTime = {min * scale, max * scale};
}

void ParticleController::SetGravityModifier(float min, float max, float scale) {
    if (Engine::ParticleSystem* ps = _ps.Get()) ps->Main().GravityModifier = {min * scale, max * scale};
}

namespace {
// Works in place, so calls accumulate: two calls with 0.5 leave a quarter of the range.
void Scale(Engine::MinMaxCurve& curve, float scale) {
    curve.constantMin *= scale;
    curve.constantMax *= scale;
}
}  // namespace

void ParticleController::SetShapeRadius(float scale) {
    ForOwnAndChildren([scale](Engine::ParticleSystem& ps) { ps.Shape().Radius *= scale; });
}

void ParticleController::SetStartSize(float scale) {
    ForOwnAndChildren([scale](Engine::ParticleSystem& ps) { Scale(ps.Main().StartSize, scale); });
}

void ParticleController::SetRateOverTime(float scale) {
    ForOwnAndChildren([scale](Engine::ParticleSystem& ps) { Scale(ps.Emission().RateOverTime, scale); });
}

void ParticleController::SetGravityModifier(float scale) {
    ForOwnAndChildren([scale](Engine::ParticleSystem& ps) { Scale(ps.Main().GravityModifier, scale); });
}

// Without a system this gives a default curve, so a caller can't tell that apart from a system
// with default settings.
Engine::MinMaxCurve ParticleController::StartSize() const {
    const Engine::ParticleSystem* ps = _ps.Get();
    return ps ? ps->Main().StartSize : Engine::MinMaxCurve{};
}

Engine::MinMaxCurve ParticleController::RateOverTime() const {
    const Engine::ParticleSystem* ps = _ps.Get();
    return ps ? ps->Emission().RateOverTime : Engine::MinMaxCurve{};
}

Engine::MinMaxCurve ParticleController::GravityModifier() const {
    const Engine::ParticleSystem* ps = _ps.Get();
    return ps ? ps->Main().GravityModifier : Engine::MinMaxCurve{};
}

float ParticleController::ShapeRadius() const {
    const Engine::ParticleSystem* ps = _ps.Get();
    return ps ? ps->Shape().Radius : 0.0f;
}
