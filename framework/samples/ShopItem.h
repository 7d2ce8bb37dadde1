#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace BrelFramework::Fw {

// One item of the sample shop: a toggle in its page's group, with a lock mark.
class ShopItem : public Engine::Component {
public:
    ShopItem() = default;
    ShopItem(const ShopItem& other) = default;

    // Does nothing when the item has no toggle.
    void SetToggleGroup(Engine::ToggleGroup* group);
    // A locked item shows its lock and cannot be tapped.
    void SetLocked(bool locked);
    // Selects the item (switches its toggle on).
    void SetActive();

    int ItemId() const { return _itemId; }
    void SetItemId(int id) { _itemId = id; }

    Engine::Ref<Engine::Toggle> _itemToggle;
    Engine::Ref<Engine::Image> _lockImage;

private:
    int _itemId = 0;
};

}  // namespace BrelFramework::Fw
