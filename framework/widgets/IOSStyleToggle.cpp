/*
 * Keeps the look of a switch in step with its toggle. Start measures the knob's travel, subscribes
 * to the toggle and runs an animation of zero length, so the first look matches the state; later
 * changes run the same Animate over SwitchSeconds.
 */
#include "framework/widgets/IOSStyleToggle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace BrelFramework::Fw {

// The knob offset and the running sequence are left out: a copy measures its own offset in Start
// and does not share the animation.
IOSStyleToggle::IOSStyleToggle(const IOSStyleToggle& other)
    : Component(other), _toggle(other._toggle), _backgroundImage(other._backgroundImage), _handle(other._handle) {}

void IOSStyleToggle::Start() {
    Engine::Toggle* toggle = _toggle.Get();
    if (!toggle || !_backgroundImage || !_handle) {
        Engine::Log::Error("IOSStyleToggle needs its toggle, background image and handle", this);
        return;
    }
    // The knob may be placed on either side in the scene: x of -40 or 40 both give 40.
    _knobOffset = std::abs(_handle->AnchoredPosition().x);
    Engine::Ref<IOSStyleToggle> self = this;
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        if (IOSStyleToggle* s = self.Get()) s->SwitchToggle(isOn);
    });
    Animate(0.0f);
}

void IOSStyleToggle::OnDestroy() {
    _sequence.Kill();
}

void IOSStyleToggle::SwitchToggle(bool) {
    Animate(SwitchSeconds);
}

void IOSStyleToggle::Animate(float duration) {
    const Engine::Toggle* toggle = _toggle.Get();
    Engine::Image* background = _backgroundImage.Get();
    Engine::RectTransform* handle = _handle.Get();
    if (!toggle || !background || !handle) return;
    const bool on = toggle->IsOn();
    // The earlier switch ends where it was going before the next one starts.
    _sequence.Complete();
    _sequence = Engine::Tweens::CreateSequence();
    _sequence.Append(Engine::Tweens::ColorTo(background, on ? OnColor : OffColor, duration));
    // Joined to the colour change, the knob starts with it and arrives in half the time, 0.18 s of
    // 0.36.
    _sequence.Join(Engine::Tweens::AnchorPosX(handle, on ? _knobOffset : -_knobOffset, duration * 0.5f));
}

}  // namespace BrelFramework::Fw
