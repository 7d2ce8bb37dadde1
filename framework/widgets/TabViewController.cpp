/*
 * Keeps tabs and pages as two separate index spaces. A toggle switched on travels through
 * ChangeTab to OnTabChanged, and the page moves only when someone calls SelectView. Awake must
 * fill both lists before Start shows page 0.
 */
#include "framework/widgets/TabViewController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/services/BaseUISetting.h"
#include "framework/widgets/ItemDisplayView.h"

namespace BrelFramework::Fw {

// Takes over only the two scene references; tabs, pages, positions and handlers start empty, and
// the copy's own Awake fills its lists.
TabViewController::TabViewController(const TabViewController& other)
    : Component(other), _tabGroup(other._tabGroup), _mainView(other._mainView) {}

void TabViewController::Awake() {
    Engine::Ref<TabViewController> self = this;
    if (const Engine::ToggleGroup* group = _tabGroup.Get()) {
        for (Engine::Toggle* toggle : group->GetGameObject()->GetComponentsInChildren<Engine::Toggle>(false)) {
            toggle->OnValueChanged().AddListener([self](bool isOn) {
                if (TabViewController* c = self.Get()) c->ChangeTab(isOn);
            });
            _tabs.emplace_back(toggle);
        }
    }
    // Children without a page still get an entry, which keeps page indices equal to child
    // positions.
    if (const Engine::GameObject* main = _mainView.Get())
        for (Engine::Transform* child : main->GetTransform()->Children())
            _pages.emplace_back(child->GetGameObject()->GetComponent<ItemDisplayView>());
}

void TabViewController::Start() {
    // Page 0 is already current, so this just activates it, or logs an error when there are no
    // pages.
    SelectView(0, false);
}

void TabViewController::ChangeTab(bool isOn) {
    const Engine::ToggleGroup* group = _tabGroup.Get();
    // Moving between tabs changes two toggles; dropping the one going off leaves a single report.
    if (!isOn || !group) return;
    for (Engine::Toggle* on : group->ActiveToggles()) {
        int position = -1;
        for (size_t i = 0; i < _tabs.size(); ++i)
            if (_tabs[i].Get() == on) position = static_cast<int>(i);
        // Raised before _lastTab moves on: going from tab 0 to tab 2 reports (2, 0), and a later
        // move to 1 reports (1, 2).
        OnTabChanged.Invoke(position, _lastTab);
        _lastTab = position;
    }
}

void TabViewController::SelectView(int index, bool immediate) {
    const int count = PageCount();
    if (_currentPage < 0 || _currentPage >= count || index < 0 || index >= count) {
        Engine::Log::Error(fmt::format("TabViewController: no page {} (it has {})", index, count), this);
        return;
    }
    ItemDisplayView* current = _pages[static_cast<size_t>(_currentPage)].Get();
    if (index == _currentPage) {
        if (current) current->SetActive(true);
        return;
    }
    ItemDisplayView* next = _pages[static_cast<size_t>(index)].Get();
    // Checked before either page is touched, so a refused move leaves the current page as it was.
    if (!current || !next) {
        Engine::Log::Error(
            fmt::format("TabViewController: page {} carries no ItemDisplayView", current ? index : _currentPage), this);
        return;
    }
    if (immediate) {
        current->SetActive(false);
        next->SetActive(true);
    } else if (_currentPage < index) {
        // A higher index enters from the right: from page 0 to 2, page 0 leaves left while page 2
        // comes in.
        current->SlideOut(SlideSide::Left);
        next->SlideIn(SlideSide::Right);
    } else {
        current->SlideOut(SlideSide::Right);
        next->SlideIn(SlideSide::Left);
    }
    // Set without waiting for the slides, so a call made during them starts from the new page.
    _currentPage = index;
}

void TabViewController::RemoveScene() {
    BaseUISetting::RemoveSceneOf(this);
}

}  // namespace BrelFramework::Fw
