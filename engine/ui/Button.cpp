#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Engine
