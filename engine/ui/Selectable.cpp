/*
 * Tells whether a widget may react, from its own state and the canvas groups met while walking up
 * its parents.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->Interactable()) return false;
            // The walk stops only after this object's other groups are checked too.
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine
