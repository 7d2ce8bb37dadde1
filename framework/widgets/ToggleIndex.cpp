/*
 * Forwards a toggle's value changes as an event carrying Index. Awake caches the toggle and
 * subscribes to it; before that, IsOn is false and SetIsOn does nothing.
 */
#include "framework/widgets/ToggleIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

namespace BrelFramework::Fw {

void ToggleIndex::Awake() {
    _toggle = GetComponent<Engine::Toggle>();
    Engine::Toggle* toggle = _toggle.Get();
    if (!toggle) {
        Engine::Log::Error("ToggleIndex needs a toggle on its object", this);
        return;
    }
    Engine::Ref<ToggleIndex> self = this;
    toggle->OnValueChanged().AddListener([self](bool isOn) {
        // Index is read when the event fires, so an owner may assign it after Awake.
        if (ToggleIndex* t = self.Get(); t && isOn) t->OnToggleEvent.Invoke(t->Index);
    });
}

bool ToggleIndex::IsOn() const {
    const Engine::Toggle* toggle = _toggle.Get();
    return toggle && toggle->IsOn();
}

void ToggleIndex::SetIsOn(bool isOn) {
    if (Engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(isOn);
}

}  // namespace BrelFramework::Fw
