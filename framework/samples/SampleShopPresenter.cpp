/*
 * Fills a shop page with item tiles when that page raises its start event, and passes tab changes
 * on to the tab view controller. The page's content supplies the toggle group that its tiles join.
 * The scene has to set the controller and the template before the events arrive; without a
 * template StartDisplay logs an error and builds nothing.
 */
#include "framework/samples/SampleShopPresenter.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/samples/SampleLayout.h"
#include "framework/samples/ShopItem.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"

namespace BrelFramework::Fw {

// The const item lists are left out, so a copy gets them from their in-class initialisers.
SampleShopPresenter::SampleShopPresenter(const SampleShopPresenter& other)
    : Component(other), _tabViewController(other._tabViewController), _shopItemPrefab(other._shopItemPrefab) {}

void SampleShopPresenter::Start() {
    SampleLayout::ListenToTabs(this);
}

void SampleShopPresenter::HandleTabChanged(int tabIndex, int) {
    if (TabViewController* tabs = _tabViewController.Get()) tabs->SelectView(tabIndex, false);
}

Engine::GameObject* SampleShopPresenter::CreateRow(std::string name) {
    return SampleLayout::CreateRow(std::move(name));
}

void SampleShopPresenter::StartDisplay(ItemDisplayView* view) {
    Engine::GameObject* content = view ? view->Content() : nullptr;
    const Engine::GameObject* prefab = _shopItemPrefab.Get();
    if (!content || !prefab) {
        Engine::Log::Error("SampleShopPresenter needs a page with content and the item template", this);
        return;
    }
    Engine::ToggleGroup* group = content->GetComponent<Engine::ToggleGroup>();
    Engine::GameObject* row = nullptr;
    for (size_t i = 0; i < _itemIds.size(); ++i) {
        // Ten items at three per row open rows at indices 0, 3, 6 and 9, so ItemRow3 holds a
        // single tile.
        if (!row || i % ItemsPerRow == 0) {
            row = CreateRow(fmt::format("ItemRow{}", i / ItemsPerRow));
            SampleLayout::PlaceUnder(row, content->GetTransform());
        }
        Engine::GameObject* copy = Engine::GameObject::Instantiate(prefab);
        SampleLayout::PlaceUnder(copy, row->GetTransform());
        ShopItem* item = copy->GetComponent<ShopItem>();
        if (!item) {
            Engine::Log::Error("The shop item template carries no ShopItem", this);
            continue;
        }
        const int id = _itemIds[i];
        // The tile joins its group before SetActive below, so the toggle is already a member when
        // it is switched on.
        item->SetToggleGroup(group);
        item->SetItemId(id);
        // An id missing from the unlocked list is locked: 101 is, 102 is not.
        item->SetLocked(std::find(_unlockedItemIds.begin(), _unlockedItemIds.end(), id) == _unlockedItemIds.end());
        if (id == _selectedItemId) item->SetActive();
    }
}

}  // namespace BrelFramework::Fw
