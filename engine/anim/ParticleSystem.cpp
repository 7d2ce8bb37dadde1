/*
 * Emits, moves and draws simple particles. Play and Stop only change the state; Simulate does the
 * work, ageing and removing old particles before emitting new ones, so a new particle is first
 * drawn at its birth position. A system goes from playing to stopping, and becomes stopped only
 * when its last particle is gone, which triggers the stop action. Particles live in local or world
 * space, and that choice decides whether the transform is applied at birth or at drawing.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentMessage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace Engine {

namespace {

// Where `t` falls between the keys: the index of the key after it and the blend towards it.
template <class Keys>
bool Between(const Keys& keys, float t, size_t& after, float& blend) {
    if (keys.empty()) return false;
    // Keys must be in ascending time order. Two keys at the same time make a jump: the first
    // counts up to and including that time, the second after it.
    after = 0;
    while (after < keys.size() && keys[after].time < t) ++after;
    // The blend of -1 tells callers to take key `after` as it is. They must test for it first,
    // since `after` may be 0 and has no key before it.
    if (after == 0 || after == keys.size()) {
        after = after == 0 ? 0 : keys.size() - 1;
        blend = -1.0f;  // flat beyond the ends
        return true;
    }
    const float span = keys[after].time - keys[after - 1].time;
    // With keys at 0.2 and 0.6, a time of 0.3 gives a blend of 0.25.
    blend = span > 0.0f ? (t - keys[after - 1].time) / span : 1.0f;
    return true;
}

}  // namespace

// Without keys the result is 1, which leaves the size it multiplies unchanged; the gradient's
// white does the same for colour.
float LifetimeCurve::Evaluate(float t) const {
    size_t i = 0;
    float k = 0.0f;
    if (!Between(keys, t, i, k)) return 1.0f;
    if (k < 0.0f) return keys[i].value;
    return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * k;
}

Color LifetimeGradient::Evaluate(float t) const {
    size_t i = 0;
    float k = 0.0f;
    if (!Between(keys, t, i, k)) return Color::White();
    if (k < 0.0f) return keys[i].color;
    return Color::Lerp(keys[i - 1].color, keys[i].color, k);
}

// Copies settings only. Live particles, play state and the generator's seeding are not taken over.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      _main(other._main),
      _emission(other._emission),
      _shape(other._shape),
      _colorOverLifetime(other._colorOverLifetime),
      _sizeOverLifetime(other._sizeOverLifetime),
      _renderer(other._renderer) {}

// The returned list is shared by all systems on the thread and overwritten by the next call, so it
// must not be kept or walked while another call is made.
const std::vector<ParticleSystem*>& ParticleSystem::Systems(bool withChildren) const {
    // A list kept for reuse: effects start and stop all through a fight. Its users call nothing back while
    // they walk it.
    thread_local std::vector<ParticleSystem*> systems;
    if (!withChildren || !GetGameObject()) {
        systems.assign(1, const_cast<ParticleSystem*>(this));
        return systems;
    }
    GetGameObject()->GetComponentsInChildren(true, systems);
    return systems;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // Only a playing system ignores the call. One that is stopping starts again from time 0 and
    // keeps the particles still in flight.
    if (_state == State::Playing) return;
    if (!_seeded && Runtime::TryCurrent()) {
        // Each system draws from its own generator, so particles never shift the game's random sequence.
        _rng.Seed(AnimationSystem::Get().NextRandomSeed());
        _seeded = true;
    }
    _state = State::Playing;
    _time = 0.0f;
    _emitDebt = 0.0;
}

// Even when the particles are cleared at once, the system becomes stopped and runs its stop action
// only in its next Simulate; until then IsAlive stays true.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->_state == State::Playing) s->_state = State::Stopping;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->_particles.clear();
    }
}

// Leaves the state alone, so a playing system goes on emitting.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !GetGameObject()) return _state != State::Stopped || !_particles.empty();
    for (const ParticleSystem* s : Systems(true))
        if (s->_state != State::Stopped || !s->_particles.empty()) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Get().AddParticleSystem(this);
    if (_main.PlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Switched off, a system forgets its particles without reporting a stop.
    AnimationSystem::Get().RemoveParticleSystem(this);
    _state = State::Stopped;
    _particles.clear();
}

void ParticleSystem::Simulate(float deltaTime) {
    float dt = deltaTime * _main.SimulationSpeed;
    // The negated test also catches NaN. The step still runs with zero time, so a stopping system
    // without particles can finish.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;

    for (Particle& p : _particles) {
        // Exact for a constant pull, so the path does not depend on the frame rate.
        const float pull = -kGravity * p.gravityModifier;
        p.age += dt;
        p.position += p.velocity * dt;
        // Position must use the velocity from before this step, so velocity changes last. From
        // rest with a pull of -10, one step of 1 second falls 5, and two steps of 0.5 fall 1.25
        // and 3.75, also 5.
        p.position.y += 0.5f * pull * dt * dt;
        p.velocity.y += pull * dt;
    }
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return !(p.age < p.lifetime); }),
        _particles.end());

    if (_state == State::Playing) {
        // The minimum keeps the loop below advancing and fmod away from a zero divisor.
        const float duration = std::max(_main.Duration, 0.001f);
        const float from = _time;
        float to = _time + dt;
        float emitting = dt;  // seconds of this step that fall inside the duration
        if (_main.Loop) {
            float start = from;
            // With a duration of 1, a step from 0.8 to 1.3 fires the bursts in 0.8 to 1, then
            // those in 0 to 0.3. After a hundred cycles the remaining time is folded in without
            // firing the skipped bursts.
            for (int cycles = 0; to >= duration && cycles < 100; ++cycles) {
                FireBursts(start, duration, false);
                to -= duration;
                start = 0.0f;
            }
            if (to >= duration) to = std::fmod(to, duration);
            FireBursts(start, to, false);
            _time = to;
        } else if (to >= duration) {
            // No later step follows, so the end is included and a burst timed exactly at the
            // duration still fires.
            FireBursts(from, duration, true);
            // A step of 0.3 from 0.9 with a duration of 1 emits for only 0.1 seconds.
            emitting = std::max(0.0f, duration - from);
            _time = duration;
            _state = State::Stopping;
        } else {
            FireBursts(from, to, false);
            _time = to;
        }
        if (_emission.Enabled) {
            // Carries fractions of a particle between steps. At 10 per second and steps of 0.016
            // each adds 0.16, so the first particle comes on the seventh step and 0.12 is left
            // over.
            _emitDebt +=
                static_cast<double>(_emission.RateOverTime.Evaluate(static_cast<float>(_rng.NextDouble()))) * emitting;
            const int count = static_cast<int>(std::min(_emitDebt, 100000.0));
            if (count > 0) {
                // The whole count is paid off even if Emit has no room for it, so a full system
                // does not release a backlog later.
                _emitDebt -= count;
                Emit(count);
            }
        }
    }
    if (_state == State::Stopping && _particles.empty()) {
        // Set before the stop action, because a handler may call Play and its new state must not
        // be overwritten.
        _state = State::Stopped;
        Stopped();
    }
}

void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    if (!_emission.Enabled) return;
    for (const ParticleBurst& b : _emission.Bursts) {
        // Steps cover [from, to) one after another, so each burst fires once per cycle.
        if (b.time >= from && (includeEnd ? b.time <= to : b.time < to)) Emit(b.count);
    }
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the maximum are dropped, not delayed.
    const int room = std::max(0, _main.MaxParticles - static_cast<int>(_particles.size()));
    count = std::min(count, room);
    // One block for a burst instead of growing through several.
    const size_t needed = _particles.size() + static_cast<size_t>(std::max(0, count));
    // At least doubling the block keeps a steady trickle of particles from reallocating on every
    // emission.
    if (needed > _particles.capacity()) _particles.reserve(std::max(needed, 2 * _particles.capacity()));
    const bool world = _main.SimulationSpace == ParticleSystemSimulationSpace::World;
    const Transform* transform = GetTransform();
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(_rng.NextDouble()) * 2.0f * Mathf::PI;
        // The square root spreads particles evenly over the disc: a quarter of its area lies
        // within half the radius, and a draw of 0.25 gives exactly half. Without a shape all start
        // at the centre.
        const float radius =
            _shape.Enabled ? std::max(0.0f, _shape.Radius) * std::sqrt(static_cast<float>(_rng.NextDouble())) : 0.0f;
        // One direction serves for both position and velocity, so particles fly straight out from
        // the centre.
        const Vector3 direction{std::cos(angle), std::sin(angle), 0.0f};
        Particle p;
        p.position = direction * radius;
        p.velocity = direction * _main.StartSpeed.Evaluate(static_cast<float>(_rng.NextDouble()));
        p.size = _main.StartSize.Evaluate(static_cast<float>(_rng.NextDouble()));
        p.rotation = _main.StartRotation.Evaluate(static_cast<float>(_rng.NextDouble()));
        p.lifetime = _main.StartLifetime.Evaluate(static_cast<float>(_rng.NextDouble()));
        p.gravityModifier = _main.GravityModifier.Evaluate(static_cast<float>(_rng.NextDouble()));
        p.color = _main.StartColor;
        // Tested after all the draws, so a rejected particle uses up as many random numbers as an
        // accepted one.
        if (!(p.lifetime > 0.0f)) continue;
        // Converted once at birth, so later movement of the transform leaves these particles
        // behind. Local ones are converted at drawing and follow it.
        if (world && transform) {
            p.position = transform->TransformPoint(p.position);
            p.velocity = transform->TransformDirection(p.velocity);
        }
        _particles.push_back(p);
    }
}

// Without a camera the corners stay in world coordinates. `scale` enlarges sizes in both spaces,
// but positions only in local space.
void ParticleSystem::AppendDrawItems(DrawList& list, const Camera* camera, float scale, float alpha, int clip) const {
    const Transform* transform = GetTransform();
    if (!_renderer.Enabled || _particles.empty() || !transform || !(alpha > 0.0f)) return;
    if (!std::isfinite(scale)) return;
    const bool world = _main.SimulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4& toWorld = transform->LocalToWorldMatrix();
    // World-space particles keep the size the system's scale gave them when they are drawn.
    const float worldSize = world ? std::fabs(transform->LossyScale().x) : 1.0f;
    auto toScreen = [&](Vector3 p) {
        const Vector3 w = world ? p : toWorld.MultiplyPoint(p);
        return camera ? camera->WorldToScreenPoint(w).XY() : w.XY();
    };
    DrawQuad quad;
    quad.blend = _renderer.Blend;
    if (_renderer.Sprite) {
        // The quad holds a raw pointer, so the list is also given the owning one.
        quad.texture = _renderer.Sprite->GetTexture().get();
        list.Keep(_renderer.Sprite->GetTexture());
        const Vector2 a = _renderer.Sprite->UvMin();
        const Vector2 b = _renderer.Sprite->UvMax();
        quad.uvs = {Vector2{a.x, a.y}, Vector2{a.x, b.y}, Vector2{b.x, b.y}, Vector2{b.x, a.y}};
    }
    // Same order as the texture coordinates above, starting at the minimum corner; changing one
    // alone would twist the image.
    static constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Particle& p : _particles) {
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        float size = p.size * scale * worldSize;
        if (_sizeOverLifetime.Enabled) size *= _sizeOverLifetime.Size.Evaluate(t);
        Color color = p.color;
        if (_colorOverLifetime.Enabled) color = color * _colorOverLifetime.Color.Evaluate(t);
        color.a *= alpha;
        if (!(size > 0.0f) || !(color.a > 0.0f)) continue;
        const float angle = p.rotation * Mathf::Deg2Rad;
        const float c = std::cos(angle) * size * 0.5f;
        const float s = std::sin(angle) * size * 0.5f;
        const Vector3 centre = world ? p.position : p.position * scale;
        for (size_t k = 0; k < 4; ++k) {
            const float x = kCorners[k][0];
            const float y = kCorners[k][1];
            // Rotates the corner by the particle's angle; `c` and `s` already include half the
            // size. Size 2 at 90 degrees gives c = 0 and s = 1, so corner (1, 1) lands at (-1, 1)
            // from the centre.
            quad.corners[k] = toScreen(centre + Vector3{x * c - y * s, x * s + y * c, 0.0f});
        }
        quad.color = color;
        list.Add(quad, clip);
    }
}

// The action may switch off or destroy the object, so Simulate calls this last and touches nothing
// afterwards.
void ParticleSystem::Stopped() {
    GameObject* go = GetGameObject();
    if (!go) return;
    switch (_main.StopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            go->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(go);
            break;
        case ParticleSystemStopAction::Callback: {
            SendToComponents<IParticleSystemStoppedReceiver>(*go, [](IParticleSystemStoppedReceiver& r, Component* c) {
                try {
                    r.OnParticleSystemStopped();
                } catch (const std::exception& e) {
                    Log::Error(std::string("ParticleSystem: a stop handler failed: ") + e.what(), c);
                }
            });
            break;
        }
    }
}

}  // namespace Engine
