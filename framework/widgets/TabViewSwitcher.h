#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/widgets/ViewSwitcher.h"

namespace BrelFramework::Fw {

class ToggleIndex;

// A view switcher whose views are chosen by a row of tabs, one per view in view order.
class TabViewSwitcher : public ViewSwitcher {
public:
    TabViewSwitcher() = default;
    TabViewSwitcher(const TabViewSwitcher& other) = default;

    // Switches the tab on; when it was off, its view follows through the tab's notification.
    void SelectTab(int index);

    void Start() override;

    std::vector<Engine::Ref<ToggleIndex>> _tabs;

private:
    bool IsTab(int index) const;
};

}  // namespace BrelFramework::Fw
