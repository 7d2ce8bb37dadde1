#pragma once

#include "engine/reactive/Observable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// Raises OnClick for a click (press and release over it without a drag) while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    UiEvent<>& OnClick() { return _onClick; }
    Observable<Unit> OnClickAsObservable();
    // Clicks it as the pointer would (does nothing while not interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> _onClick;
};

}  // namespace Engine
