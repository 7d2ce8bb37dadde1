#pragma once

#include "engine/core/Ref.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

// An on/off switch flipped by a click. OnValueChanged is raised only when the value changes. In a group that does
// not allow switching off, the toggle that is on cannot be turned off directly.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }
    Observable<bool> OnValueChangedAsObservable();

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    // Shown (enabled) while the toggle is on, when set.
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool sendCallback);
    void ApplyGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    UiEvent<bool> _onValueChanged;
};

}  // namespace Engine
