#pragma once

#include <cstdint>
#include <vector>

#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Camera;
class Sprite;

// The settings' lists come from the block pool: every hit effect copies its template's system.
template <class T>
using PooledList = std::vector<T, BlockPoolAllocator<T>>;

// A value over a particle's life (t in 0..1), straight between keys and flat beyond the first and the last; one
// with no keys is 1.
struct LifetimeCurve {
    struct Key {
        float time = 0.0f;
        float value = 1.0f;
    };
    PooledList<Key> keys;  // in time order
    float Evaluate(float t) const;
};

// A colour over a particle's life, like LifetimeCurve; one with no keys is white.
struct LifetimeGradient {
    struct Key {
        float time = 0.0f;
        Color color = Color::White();
    };
    PooledList<Key> keys;  // in time order
    Color Evaluate(float t) const;
};

// A value drawn between two constants (equal constants: a constant).
struct MinMaxCurve {
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: like a float
    MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
    // t in 0..1
    float Evaluate(float t) const { return constantMin + (constantMax - constantMin) * t; }
};

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemSimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// One live particle: a square quad of side `size` centred on `position`, turned by `rotation` degrees, in the
// system's space (the system's transform for Local, the world for World). Size and colour are those it started
// with; the over-lifetime modules scale them when it is drawn.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    float rotation = 0.0f;
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
    float gravityModifier = 0.0f;
};

// Components on a particle system's object that want to know when it has stopped implement this (stop action
// Callback).
class IParticleSystemStoppedReceiver {
public:
    virtual ~IParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

// A 2D sprite emitter, simulated during the frame's animation phase on scaled time. It only keeps the particle
// state; a renderer draws Particles(). A system has stopped once it emits no more (Stop, or the end of a
// duration that does not loop) and its last particle has died; then its stop action runs. A copy
// (Instantiate) takes the settings, not the particles.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float Duration = 5.0f;
        bool Loop = true;
        MinMaxCurve StartLifetime{5.0f};
        MinMaxCurve StartSpeed{5.0f};
        MinMaxCurve StartSize{1.0f};
        // Degrees, counter-clockwise.
        MinMaxCurve StartRotation{0.0f};
        Color StartColor = Color::White();
        // Times 9.81 units per second squared, downwards.
        MinMaxCurve GravityModifier{0.0f};
        float SimulationSpeed = 1.0f;
        bool PlayOnAwake = true;
        int MaxParticles = 1000;
        ParticleSystemStopAction StopAction = ParticleSystemStopAction::None;
        ParticleSystemSimulationSpace SimulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct EmissionModule {
        bool Enabled = true;
        // Particles per second.
        MinMaxCurve RateOverTime{10.0f};
        PooledList<ParticleBurst> Bursts;
    };
    // Particles start anywhere in a circle and fly outwards from its centre.
    struct ShapeModule {
        bool Enabled = true;
        float Radius = 1.0f;
    };

    struct ColorOverLifetimeModule {
        bool Enabled = false;
        LifetimeGradient Color;  // multiplies the start colour
    };
    struct SizeOverLifetimeModule {
        bool Enabled = false;
        LifetimeCurve Size;  // multiplies the start size
    };
    // How the particles are drawn: each one the sprite (a plain square without one), blended by Blend. Systems
    // outside any canvas draw over the camera canvases and under the overlays, by SortingOrder.
    struct RendererModule {
        bool Enabled = true;
        std::shared_ptr<Engine::Sprite> Sprite;
        BlendMode Blend = BlendMode::Alpha;
        int SortingOrder = 0;
    };

    static constexpr float kGravity = 9.81f;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    MainModule& Main() { return _main; }
    const MainModule& Main() const { return _main; }
    EmissionModule& Emission() { return _emission; }
    const EmissionModule& Emission() const { return _emission; }
    ShapeModule& Shape() { return _shape; }
    const ShapeModule& Shape() const { return _shape; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }
    const ColorOverLifetimeModule& ColorOverLifetime() const { return _colorOverLifetime; }
    SizeOverLifetimeModule& SizeOverLifetime() { return _sizeOverLifetime; }
    const SizeOverLifetimeModule& SizeOverLifetime() const { return _sizeOverLifetime; }
    RendererModule& Renderer() { return _renderer; }
    const RendererModule& Renderer() const { return _renderer; }

    // With children: this system and every system below its object, active or not.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Between Play and the end of emission.
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsEmitting() const { return _state == State::Playing && _emission.Enabled; }
    bool IsStopped() const { return _state == State::Stopped; }
    // Emitting or with live particles.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float GetTime() const { return _time; }

    using ParticleList = std::vector<Particle, BlockPoolAllocator<Particle>>;
    const ParticleList& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    // One quad per live particle, oldest first, seen through `camera` (null: world points are screen pixels, an
    // overlay canvas). `scale` grows the particles and, in local space, their spread about the system's origin
    // (a user-interface particle's scale); `alpha` fades them all.
    void AppendDrawItems(DrawList& list, const Camera* camera, float scale = 1.0f, float alpha = 1.0f,
                         int clip = -1) const;

    void OnEnable() override;
    void OnDisable() override;

    // One step of `deltaTime` scaled seconds, before the simulation speed (the animation system calls it).
    void Simulate(float deltaTime);

private:
    friend class AnimationSystem;
    enum class State { Stopped, Playing, Stopping };

    const std::vector<ParticleSystem*>& Systems(bool withChildren) const;
    void PlaySelf();
    void Emit(int count);
    void FireBursts(float from, float to, bool includeEnd);
    void Stopped();

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;
    RendererModule _renderer;

    State _state = State::Stopped;
    float _time = 0.0f;
    double _emitDebt = 0.0;
    ParticleList _particles;  // pooled: hit effects come and go
    RandomGenerator _rng;
    bool _seeded = false;
    int _slot = -1;
};

}  // namespace Engine
