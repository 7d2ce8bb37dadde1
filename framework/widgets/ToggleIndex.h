#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Toggle;
}

namespace BrelFramework::Fw {

// Sits on a toggle and reports its index whenever the toggle is switched on.
class ToggleIndex : public Engine::Component {
public:
    ToggleIndex() = default;
    ToggleIndex(const ToggleIndex& other) : Component(other), Index(other.Index) {}

    // The toggle's on state; setting it goes through the toggle's own setter, which notifies on a change.
    bool IsOn() const;
    void SetIsOn(bool isOn);

    void Awake() override;

    int Index = 0;
    Engine::UiEvent<int> OnToggleEvent;

private:
    Engine::Ref<Engine::Toggle> _toggle;
};

}  // namespace BrelFramework::Fw
