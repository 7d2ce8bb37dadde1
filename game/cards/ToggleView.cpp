/*
 * Shows an on/off state as the track's colour and the knob's position; SwitchToggle animates to a
 * new state, Start applies the current one with zero duration.
 */
#include "game/cards/ToggleView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

// The running sequence and the fallback click event are not copied; the copy starts with its own.
ToggleView::ToggleView(const ToggleView& other)
    : Component(other),
      _button(other._button),
      _backgroundImage(other._backgroundImage),
      _handleTransform(other._handleTransform),
      _edgePos(other._edgePos),
      _isOn(other._isOn) {}

void ToggleView::Reset() {
    _button = GetGameObject()->GetComponentInChildren<Engine::Button>(true);
}

void ToggleView::SwitchToggle(bool on) {
    _isOn = on;
    ApplyState(kSwitchDuration);
}

void ToggleView::Start() {
    ApplyState(0.0f);
}

void ToggleView::OnDestroy() {
    _sequence.Kill(false);
}

void ToggleView::ApplyState(float duration) {
    const Engine::Color color = _isOn ? kOnColor : kOffColor;
    const float x = _isOn ? _edgePos : -_edgePos;
    if (_sequence.IsActive()) {
        _sequence.Complete();
        _sequence.Kill(false);
    }
    _sequence = Engine::Tweens::CreateSequence();
    // The knob takes half the time of the colour: 0.15 s of a 0.3 s switch.
    _sequence.Append(Engine::Tweens::ColorTo(_backgroundImage.Get(), color, duration))
        .Join(Engine::Tweens::AnchorPosX(_handleTransform.Get(), x, duration * 0.5f));
}
