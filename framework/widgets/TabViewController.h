#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace BrelFramework::Fw {

class ItemDisplayView;

// Watches a row of tab toggles and reports each tab change to its owner; moves between its pages (the direct
// children of the main view) when the owner asks, sliding them or switching at once.
class TabViewController : public Engine::Component {
public:
    TabViewController() = default;
    TabViewController(const TabViewController& other);

    // (tab index, previous tab index); the index is -1 for an on toggle that is not one of the tabs.
    Engine::Event<int, int> OnTabChanged;

    // Moves to page `index`, sliding unless `immediate`. Raises nothing and leaves the toggles alone.
    void SelectView(int index, bool immediate);
    // The listener of every tab toggle.
    void ChangeTab(bool isOn);
    // Removes the scene that holds the controller; returns at once.
    void RemoveScene();

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return static_cast<int>(_pages.size()); }

    void Awake() override;
    void Start() override;

    Engine::Ref<Engine::ToggleGroup> _tabGroup;
    Engine::Ref<Engine::GameObject> _mainView;

private:
    std::vector<Engine::Ref<Engine::Toggle>> _tabs;
    // One entry per child of the main view; none where the child carries no page.
    std::vector<Engine::Ref<ItemDisplayView>> _pages;
    int _lastTab = 0;
    int _currentPage = 0;
};

}  // namespace BrelFramework::Fw
