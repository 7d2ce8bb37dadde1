/*
 * Holds the list of member toggles and turns the others off when one goes on. Toggles join and
 * leave by themselves as they are enabled and disabled. The on state lives in each toggle, where
 * the group writes it directly.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

ToggleGroup::ToggleGroup(const ToggleGroup& other) : Component(other), _allowSwitchOff(other._allowSwitchOff) {}

void ToggleGroup::Register(Toggle* toggle) {
    // SetGroup and OnEnable can both register the same toggle.
    for (const auto& t : _toggles)
        if (t.Get() == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // References whose toggle is gone are dropped as well.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                   _toggles.end());
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : _toggles)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Toggles returns a separate list, so a listener that changes the membership does not disturb
    // this loop.
    for (Toggle* t : Toggles())
        if (t != toggle && t->IsOn()) {
            t->_isOn = false;
            t->ApplyGraphic();
            if (sendCallback) t->_onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (Toggle* t : Toggles())
        if (t->IsOn()) {
            // Set can refuse to turn off the last one without AllowSwitchOff; writing the flag
            // here passes that check by.
            t->_isOn = false;
            t->ApplyGraphic();
            if (sendCallback) t->_onValueChanged.Invoke(false);
        }
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || AnyTogglesOn()) return;
    std::vector<Toggle*> toggles = Toggles();
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace Engine
