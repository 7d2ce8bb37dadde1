#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on; without AllowSwitchOff exactly one (once any is on, or at start).
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other);

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    // The toggles that are on, in the order they joined the group.
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns the others off (notifying them) before `toggle` reports on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);
    // Without AllowSwitchOff: with none on, the first one is switched on.
    void EnsureValidState();

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
