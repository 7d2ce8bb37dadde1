/*
 * Sends pointer clicks and direct presses through one interactable check, so neither can raise the
 * event without it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiEventStream.h"

namespace Engine {

Observable<Unit> Button::OnClickAsObservable() {
    return UiEventStream<Unit>(this, &Button::OnClick);
}

void Button::Press() {
    if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Engine
