/*
 * Links tabs to views by position. A tab going on raises its OnToggleEvent with the Index given
 * here, and the listener passes that to SelectView. SelectTab therefore only touches the toggle
 * and lets the view follow.
 */
#include "framework/widgets/TabViewSwitcher.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/widgets/ToggleIndex.h"

namespace BrelFramework::Fw {

void TabViewSwitcher::Start() {
    ViewSwitcher::Start();
    // Before the listeners exist, so that the first tab does not select the view shown already.
    if (IsTab(_firstViewIndex))
        if (ToggleIndex* first = _tabs[static_cast<size_t>(_firstViewIndex)].Get()) first->SetIsOn(true);
    Engine::Ref<TabViewSwitcher> self = this;
    for (size_t i = 0; i < _tabs.size(); ++i) {
        ToggleIndex* tab = _tabs[i].Get();
        // An empty slot is skipped but keeps its number, so later tabs still match their views.
        if (!tab) continue;
        // Replaces any Index set beforehand; the position in _tabs decides.
        tab->Index = static_cast<int>(i);
        tab->OnToggleEvent.AddListener([self](int index) {
            if (TabViewSwitcher* s = self.Get()) s->SelectView(index);
        });
    }
}

void TabViewSwitcher::SelectTab(int index) {
    if (!IsTab(index)) return;
    if (ToggleIndex* tab = _tabs[static_cast<size_t>(index)].Get()) tab->SetIsOn(true);
}

bool TabViewSwitcher::IsTab(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < _tabs.size()) return true;
    Engine::Log::Error(fmt::format("TabViewSwitcher: no tab {} (it has {})", index, _tabs.size()), this);
    return false;
}

}  // namespace BrelFramework::Fw
