#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace BrelFramework::Fw {

// An on/off switch driven by a button, which can be locked: while locked it keeps its state and ignores changes,
// but still reports every tap.
class LockedToggle : public Engine::Component {
public:
    LockedToggle() = default;
    LockedToggle(const LockedToggle& other);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn) { SetToggled(isOn); }
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool isLocked) { SetLocked(isLocked); }
    // Ignored while locked.
    void SetToggled(bool isOn);
    void SetLocked(bool isLocked);

    void Start() override;

    Engine::Ref<Engine::CanvasGroup> _toggledCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> _lockedCanvasGroup;
    Engine::Ref<Engine::Button> _touchArea;
    bool _isOn = false;
    bool _isLocked = false;
    // Every tap, whether or not the state changed.
    Engine::UiEvent<LockedToggle*> OnTouch;

private:
    void OnTap();
};

}  // namespace BrelFramework::Fw
