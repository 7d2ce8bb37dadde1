/*
 * Passes the group, the lock state and the selection on to the tile's toggle and lock picture,
 * skipping a reference that is unset.
 */
#include "framework/samples/ShopItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace BrelFramework::Fw {

void ShopItem::SetToggleGroup(Engine::ToggleGroup* group) {
    if (Engine::Toggle* toggle = _itemToggle.Get()) toggle->SetGroup(group);
}

// Both parts are set on each call, so a later false fully unlocks.
void ShopItem::SetLocked(bool locked) {
    if (Engine::Image* lock = _lockImage.Get()) lock->SetEnabled(locked);
    if (Engine::Toggle* toggle = _itemToggle.Get()) toggle->SetInteractable(!locked);
}

void ShopItem::SetActive() {
    if (Engine::Toggle* toggle = _itemToggle.Get()) toggle->SetIsOn(true);
}

}  // namespace BrelFramework::Fw
