/*
 * Shows its on and locked states through the alpha of two canvas groups. A tap tries to flip the
 * state through SetToggled, which refuses while locked, and then raises OnTouch either way.
 */
#include "framework/widgets/LockedToggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace BrelFramework::Fw {

namespace {
void SetAlpha(const Engine::Ref<Engine::CanvasGroup>& group, bool shown) {
    if (Engine::CanvasGroup* g = group.Get()) g->SetAlpha(shown ? 1.0f : 0.0f);
}
}  // namespace

// Listeners of OnTouch are not copied.
LockedToggle::LockedToggle(const LockedToggle& other)
    : Component(other),
      _toggledCanvasGroup(other._toggledCanvasGroup),
      _lockedCanvasGroup(other._lockedCanvasGroup),
      _touchArea(other._touchArea),
      _isOn(other._isOn),
      _isLocked(other._isLocked) {}

void LockedToggle::Start() {
    // Brings the groups in line with the fields; when locked, the SetToggled below returns at
    // once.
    SetLocked(_isLocked);
    SetToggled(_isOn);
    if (Engine::Button* area = _touchArea.Get()) {
        Engine::Ref<LockedToggle> self = this;
        area->OnClick().AddListener([self] {
            if (LockedToggle* t = self.Get()) t->OnTap();
        });
    }
}

void LockedToggle::OnTap() {
    SetToggled(!_isOn);
    OnTouch.Invoke(this);
}

void LockedToggle::SetToggled(bool isOn) {
    if (_isLocked) return;
    _isOn = isOn;
    SetAlpha(_toggledCanvasGroup, isOn);
}

void LockedToggle::SetLocked(bool isLocked) {
    _isLocked = isLocked;
    SetAlpha(_lockedCanvasGroup, isLocked);
    // The lock hides the on state without losing it: a switch that is on goes from alpha 1 to 0,
    // and back to 1 when unlocked.
    SetAlpha(_toggledCanvasGroup, !isLocked && _isOn);
}

}  // namespace BrelFramework::Fw
