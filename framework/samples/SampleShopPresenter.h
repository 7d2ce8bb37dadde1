#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace BrelFramework::Fw {

class ItemDisplayView;
class TabViewController;

// A tabbed shop on the tab view controller: each page fills itself with the shop's items, in rows of three, the
// first time it is shown. As a sample it sells nothing.
class SampleShopPresenter : public Engine::Component {
public:
    static constexpr int ItemsPerRow = 3;

    SampleShopPresenter() = default;
    SampleShopPresenter(const SampleShopPresenter& other);

    void HandleTabChanged(int tabIndex, int previousTabIndex);
    // Bound to the start event of every shop page.
    void StartDisplay(ItemDisplayView* view);
    static Engine::GameObject* CreateRow(std::string name);

    void Start() override;

    Engine::Ref<TabViewController> _tabViewController;
    Engine::Ref<Engine::GameObject> _shopItemPrefab;

private:
    const std::vector<int> _itemIds{101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    const int _selectedItemId = 102;
    const std::vector<int> _unlockedItemIds{102, 105, 110};
};

}  // namespace BrelFramework::Fw
