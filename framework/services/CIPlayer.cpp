/*
 * Runs a logo sequence as a timeline polled once per frame. Awake collects the animators, particle
 * systems, fade graphic and audio source and sets the opening state; Setup must follow it, because
 * it sets the volume on the audio source found there. Each Update adds the frame's time and
 * carries out the steps whose moment has passed, with one flag per step so that a long frame
 * neither loses nor repeats one. Skip only raises a request, which the next Update turns into a
 * jump past the end.
 */
#include "framework/services/CIPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Tamsk::CorporateIdentity {

// Copies only what is set from outside. The clock, the step flags, the callback and the collected
// components start afresh, so a copy plays from the beginning and fills its own lists in Awake.
CIPlayer::CIPlayer(const CIPlayer& other)
    : Component(other),
      CameraObject(other.CameraObject),
      fadeObject(other.fadeObject),
      animationObject(other.animationObject),
      sceneEndTime(other.sceneEndTime) {}

void CIPlayer::Awake() {
    if (Engine::GameObject* root = animationObject.Get()) {
        for (Engine::Animator* a : root->GetComponentsInChildren<Engine::Animator>(true)) _animators.emplace_back(a);
        for (Engine::ParticleSystem* p : root->GetComponentsInChildren<Engine::ParticleSystem>(true))
            _particleSystems.emplace_back(p);
    }
    if (Engine::GameObject* fade = fadeObject.Get()) _fadeRenderer = fade->GetComponent<Engine::Graphic>();
    _audioSource = GetComponent<Engine::AudioSource>();

    SetPlaybackSpeed(SlowMotionSpeed);
    SetFadeColor(_startColor.r, _startColor.g, _startColor.b, 1.0f);

    Engine::GameObject* cameraObject = CameraObject.Get();
    Engine::Camera* camera = cameraObject ? cameraObject->GetComponent<Engine::Camera>() : nullptr;
    // Divided as floats, so a zero height gives a non-finite value, which the check below rejects,
    // leaving the camera as it was.
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    // A narrower screen gets a wider angle: 1080 by 1920 gives 11.8 / 0.5625, about 21 degrees,
    // while 1920 by 1080 gives about 6.6 and is raised to 13.
    if (camera && std::isfinite(aspect) && aspect > 0.0f)
        camera->SetFieldOfView(std::max(FieldOfViewFactor / aspect, MinFieldOfView));
}

void CIPlayer::Setup(float volume, std::function<void()> onEnd) {
    if (Engine::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
    _onEnd = std::move(onEnd);
}

void CIPlayer::Skip() {
    _skipRequested = true;
}

void CIPlayer::SetPlaybackSpeed(float speed) {
    for (const auto& a : _animators)
        if (Engine::Animator* animator = a.Get()) animator->SetSpeed(speed);
    for (const auto& p : _particleSystems)
        if (Engine::ParticleSystem* system = p.Get()) system->Main().SimulationSpeed = speed;
}

void CIPlayer::SetFadeColor(float r, float g, float b, float a) {
    Engine::Graphic* graphic = _fadeRenderer.Get();
    if (!graphic) return;
    // The graphic gets its own copy of the material before it is coloured; changing a shared one
    // would tint whatever else uses it.
    if (!graphic->HasOwnMaterial()) graphic->SetMaterial(std::make_shared<Engine::Material>(*graphic->GetMaterial()));
    graphic->GetMaterial()->SetColor(Engine::Color(r, g, b, a));
}

void CIPlayer::Update() {
    _elapsed += Engine::Time::DeltaTime();

    if (_skipRequested) {
        // Just past the end, so the end callback check further down passes in this same update.
        _elapsed = EndTime() + 0.1f;
        if (Engine::AudioSource* source = _audioSource.Get()) source->Stop();
        _fadeInDone = _soundPlayed = _fadeOutDone = true;
        SetFadeColor(_endColor.r, _endColor.g, _endColor.b, 1.0f);
    }

    if (!_fadeInDone) {
        if (_elapsed >= FadeInEnd) {
            SetPlaybackSpeed(1.0f);
            SetFadeColor(_startColor.r, _startColor.g, _startColor.b, 0.0f);
            _fadeInDone = true;
        } else if (_elapsed >= FadeInStart) {
            // Falls from 1 to 0 across the fade-in: at 0.3 s it is 1 - 0.2 / 0.4 = 0.5.
            const float alpha = 1.0f - (_elapsed - FadeInStart) / (FadeInEnd - FadeInStart);
            SetFadeColor(_startColor.r, _startColor.g, _startColor.b, alpha);
        }
    }

    if (!_soundPlayed && _elapsed >= SoundStart) {
        if (Engine::AudioSource* source = _audioSource.Get()) source->Play();
        _soundPlayed = true;
    }

    if (!_fadeOutDone) {
        const float end = EndTime();
        // With the default sceneEndTime of 3.0 the end is 3.02 s and the fade-out begins at 2.62
        // s.
        const float start = end - FadeOutLength;
        if (_elapsed >= end) {
            SetFadeColor(_endColor.r, _endColor.g, _endColor.b, 1.0f);
            _fadeOutDone = true;
        } else if (_elapsed >= start) {
            SetFadeColor(_endColor.r, _endColor.g, _endColor.b, (_elapsed - start) / FadeOutLength);
        }
    }

    if (!_endCallbackDone) {
        if (!_onEnd) {
            _endCallbackDone = true;
        } else if (_elapsed >= EndTime()) {
            _endCallbackDone = true;
            // Called once: a callback that skips or tears the scene down is not called again.
            std::function<void()> onEnd = _onEnd;
            // Runs from the local copy, which stays alive even if the callback replaces _onEnd or
            // destroys this player.
            onEnd();
        }
    }
}

}  // namespace Tamsk::CorporateIdentity
