#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Base of the widgets that react to the pointer. A widget that is not interactable still catches the pointer
// (its graphic is hit) but does nothing with it.
class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Its own flag, every canvas group above allowing it, and the component active and enabled.
    bool IsInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;

private:
    bool _interactable = true;
};

}  // namespace Engine
