#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/widgets/TabViewController.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace BrelFramework::Fw {

// What the sample screens share when they build their pages in code.
class SampleLayout {
public:
    static constexpr float RowSpacing = 20.0f;

    // A new, unparented row: a horizontal layout group with RowSpacing that leaves its children's sizes alone,
    // sized to its content.
    static Engine::GameObject* CreateRow(std::string name);
    // Under `parent` without keeping the world placement, then at local zero, identity rotation and unit scale.
    static void PlaceUnder(Engine::GameObject* child, Engine::Transform* parent);
    // Hands the tab changes of the presenter's tab view controller to its HandleTabChanged while it lives.
    template <class Presenter>
    static void ListenToTabs(Presenter* presenter) {
        TabViewController* tabs = presenter->_tabViewController.Get();
        if (!tabs) {
            Engine::Log::Error("The sample screen has no tab view controller", presenter);
            return;
        }
        Engine::Ref<Presenter> self = presenter;
        tabs->OnTabChanged.Add([self](int tab, int previous) {
            if (Presenter* p = self.Get()) p->HandleTabChanged(tab, previous);
        });
    }
};

}  // namespace BrelFramework::Fw
