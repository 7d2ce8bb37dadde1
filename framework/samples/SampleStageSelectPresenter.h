#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace BrelFramework::Fw {

class ItemDisplayView;
class TabViewController;

// A two-page stage select on the tab view controller: page 0 lists the stage groups, page 1 a grid of thirty
// numbered stages. The group slides the grid in; any tab change jumps back to page 0. Each page fills itself the
// first time it is shown.
class SampleStageSelectPresenter : public Engine::Component {
public:
    static constexpr int StageCount = 30;
    static constexpr int IconsPerRow = 4;
    static constexpr int GroupTotal = 10;
    static constexpr int GroupProgress = 4;

    SampleStageSelectPresenter() = default;
    SampleStageSelectPresenter(const SampleStageSelectPresenter& other);

    void HandleTabChanged(int tabIndex, int previousTabIndex);
    void OpenStageList();
    // Bound to page 0's start event.
    void StartStageGroups(ItemDisplayView* view);
    // Bound to page 1's start event.
    void StartStageList(ItemDisplayView* view);
    static Engine::GameObject* CreateRow(std::string name);

    void Start() override;

    Engine::Ref<TabViewController> _tabViewController;
    Engine::Ref<Engine::GameObject> _stageGroupPrefab;
    Engine::Ref<Engine::GameObject> _stageIconPrefab;
    // The group's name (a text of the scene's).
    std::string _stageGroupName = "Stage Group";
};

}  // namespace BrelFramework::Fw
