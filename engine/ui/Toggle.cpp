/*
 * Flips a stored flag on a click and shows it by enabling a graphic. Clicks and setters go through
 * Set, which checks with the group before going off and has it turn the others off when going on.
 * Enabling and disabling the component joins and leaves the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEventStream.h"

namespace Engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), _isOn(other._isOn), _group(other._group), _graphic(other._graphic) {}

Observable<bool> Toggle::OnValueChangedAsObservable() {
    return UiEventStream<bool>(this, &Toggle::OnValueChanged);
}

ToggleGroup* Toggle::Group() const {
    return _group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // A disabled toggle has already left in OnDisable.
    if (ToggleGroup* old = _group.Get(); old && IsActiveAndEnabled()) old->Unregister(this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        // Joining while on turns the other members off, with their events.
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ApplyGraphic();
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (on == _isOn) return;
    ToggleGroup* group = _group.Get();
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !on && !group->AllowSwitchOff()) {
        // The one that is on stays on: the group keeps exactly one.
        bool anotherOn = false;
        for (Toggle* t : group->ActiveToggles())
            if (t != this) anotherOn = true;
        if (!anotherOn) return;
    }
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on.
    _isOn = on;
    ApplyGraphic();
    if (grouped && on) group->NotifyToggleOn(this, sendCallback);
    if (sendCallback) _onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = _group.Get()) g->Register(this);
    ApplyGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

}  // namespace Engine
