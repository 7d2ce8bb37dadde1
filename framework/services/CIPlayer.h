#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Tamsk::CorporateIdentity {

// Plays the maker's logo: a fade from the cover colour into the animation, the animation first in slow motion
// and then at full speed, a jingle, a fade back to the cover, and one end callback. Driven once per frame by its
// own clock of scaled time.
class CIPlayer : public Engine::Component {
public:
    static constexpr float FadeInStart = 0.1f;
    // Also the moment the animation leaves slow motion.
    static constexpr float FadeInEnd = 0.5f;
    static constexpr float SoundStart = 0.52f;
    static constexpr float EndOffset = 0.02f;
    static constexpr float FadeOutLength = 0.4f;
    static constexpr float SlowMotionSpeed = 0.2f;
    static constexpr float FieldOfViewFactor = 11.8f;
    static constexpr float MinFieldOfView = 13.0f;

    CIPlayer() = default;
    CIPlayer(const CIPlayer& other);

    void Awake() override;
    void Update() override;

    // Before the player's first frame: the jingle's volume and what to call at the end. Later is too late: a
    // player without a callback at its first frame ends silently.
    void Setup(float volume, std::function<void()> onEnd);
    // Jumps to the covered end at the next update: the jingle stops (or never starts) and the end callback runs.
    void Skip();
    // The speed of every animator and particle system found under the animation at creation.
    void SetPlaybackSpeed(float speed);
    // The cover's colour: the fade object's graphic, through its own material's main colour.
    void SetFadeColor(float r, float g, float b, float a);

    float Elapsed() const { return _elapsed; }
    bool IsEndCallbackDone() const { return _endCallbackDone; }

    // The camera that shows the logo: its vertical field of view fits the screen's aspect.
    Engine::Ref<Engine::GameObject> CameraObject;
    // Its graphic covers the screen while the logo fades.
    Engine::Ref<Engine::GameObject> fadeObject;
    // The root of the logo animation.
    Engine::Ref<Engine::GameObject> animationObject;
    // When the fade-out is complete.
    float sceneEndTime = 3.0f;

private:
    float EndTime() const { return sceneEndTime + EndOffset; }

    float _elapsed = 0.0f;
    bool _fadeInDone = false;
    bool _soundPlayed = false;
    bool _fadeOutDone = false;
    bool _endCallbackDone = false;
    bool _skipRequested = false;
    std::function<void()> _onEnd;
    std::vector<Engine::Ref<Engine::Animator>> _animators;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
    Engine::Ref<Engine::Graphic> _fadeRenderer;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Color _startColor = Engine::Color::White();
    Engine::Color _endColor = Engine::Color::White();
};

}  // namespace Tamsk::CorporateIdentity
